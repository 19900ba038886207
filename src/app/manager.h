// The central object: builds the renderer, input, debug facilities and the scene manager in a
// fixed order, runs one update and one draw per tick, and tears everything down at the end.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/window/window.h"
#include "render/renderer.h"
#include "scene/scene_manager.h"

class RenderSystem;

class Manager {
 public:
  // A new manager, owned by the caller; the first one alive is the one Get returns.
  static std::unique_ptr<Manager> Create();
  static Manager* Get();

  // The scene kind the next Init starts with, on the back-end that kind is written for; none (the
  // default): the play scene.
  static void SetFirstScene(std::optional<SceneKind> kind);

  void Init(platform::WindowHandle window, bool windowed);
  void Update();
  void Draw();
  // The current scene's state digest, to check a replay against its recording tick by tick.
  std::uint64_t Digest() const;
  // Tears everything down: the scene, the input devices, the debug facilities, then the renderer.
  ~Manager();

  RenderSystem* GetRenderSystem() const { return renderSystem_; }
  // The current renderer; null without a manager or render system.
  static Renderer* GetRenderer();
  // The address of the renderer kind field; null without a manager.
  static RendererKind* GetRendererKind();

 private:
  Manager();
  void PrintOverlay();

  static Manager* instance_;
  static std::optional<SceneKind> firstScene_;
  std::unique_ptr<SceneManager> sceneManager_;
  RenderSystem* renderSystem_;
  RendererKind rendererKind_ = 0;
};
