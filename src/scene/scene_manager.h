// Holds the one current scene and replaces it on request, immediately.
#pragma once
#include <cstdint>

#include "render/renderer.h"

class Scene;

using SceneKind = std::int32_t;
using SceneFactory = Scene* (*)();

// The filled entries of the scene-kind table.
constexpr SceneKind kSceneKindNull = 0;
constexpr SceneKind kSceneKindTitle = 1;
constexpr SceneKind kSceneKindGlTest = 2;
constexpr SceneKind kSceneKindDemo = 3;

class SceneManager {
 public:
  static constexpr int kSceneKindCount = 8;
  // Creation functions by scene kind; entries past the named kinds are empty.
  static const SceneFactory kSceneKinds[kSceneKindCount];

  // The back-end a scene kind is written for (Scene::GetRendererKind): the OpenGL test scene draws
  // through OpenGL itself, every other scene through the Direct3D 9 device.
  static RendererKind RendererKindOf(const SceneKind& kind);

  static SceneManager* Create();
  static SceneManager* Get();

  // Installs and initialises the scene. A scene written for the other back-end than the running
  // renderer's is refused here and in the changes below: it is deleted uninitialised, the reason
  // goes to the log and the current scene stays.
  void SetScene(Scene* scene);
  void SetSceneByKind(const SceneKind& kind);
  Scene* GetScene() const;

  // Uninitialises and deletes the current scene, then installs and initialises the new one.
  // A scene calling this from its own Update or Draw no longer exists when the call returns.
  static void ChangeScene(Scene* scene);
  static void ChangeSceneByKind(const SceneKind& kind);

  // Releases the current scene, then deletes this (singleton) manager.
  void Release();

 private:
  SceneManager();
  // The factory of a filled table entry, or null for a kind outside the table or empty.
  static SceneFactory FactoryOf(const SceneKind& kind);
  void ReleaseScene();
  void Install(Scene* scene);

  static SceneManager* instance_;
  Scene* scene_;
};
