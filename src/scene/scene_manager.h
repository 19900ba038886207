// Holds the one current scene and replaces it on request, immediately.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/owned.h"
#include "render/renderer.h"

class Scene;

using SceneKind = std::int32_t;
using SceneFactory = Scene* (*)();

// The command line's name of the play scene, the default one, which is not a kind of the table:
// no kind may take it.
constexpr const char* kPlaySceneName = "play";

// The filled entries of the scene-kind table.
constexpr SceneKind kSceneKindNull = 0;
constexpr SceneKind kSceneKindTitle = 1;
constexpr SceneKind kSceneKindGlTest = 2;
constexpr SceneKind kSceneKindDemo = 3;

// One entry of the scene-kind table: the name the command line knows it by, a line for --help,
// its creation function and the back-end its scenes draw through (Scene::GetRendererKind).
struct SceneKindEntry {
  std::string name;  // empty: a free entry
  std::string summary;
  SceneFactory factory = nullptr;
  RendererKind renderer = kRendererDX9;
};

class SceneManager {
 public:
  static constexpr int kSceneKindCount = 8;
  // The scene-kind table: the built-in kinds at their fixed numbers, then the kinds a game
  // registers, each under the next free number.
  static const SceneKindEntry& KindEntry(const SceneKind& kind);

  // Adds a scene kind of the game's own before the scene manager is made (the application's
  // start). Empty when added, with *kind (when given) set to its number; otherwise why not: an
  // empty or taken name, no factory, the table full, or too late.
  static std::string RegisterKind(const SceneKindEntry& entry, SceneKind* kind = nullptr);
  // Forgets every registered kind; the built-in kinds stay. Not while the scene manager exists.
  static void ForgetRegisteredKinds();
  // The kind of that name, if any.
  static std::optional<SceneKind> FindKind(std::string_view name);

  // The back-end a scene kind is written for: the OpenGL test scene draws through OpenGL itself,
  // every built-in scene else through the Direct3D 9 device.
  static RendererKind RendererKindOf(const SceneKind& kind);

  // A new manager, owned by the caller; the first one alive is the one Get returns.
  static std::unique_ptr<SceneManager> Create();
  static SceneManager* Get();
  // Releases the current scene.
  ~SceneManager();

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

 private:
  SceneManager();
  // The factory of a filled table entry, or null for a kind outside the table or empty.
  static SceneFactory FactoryOf(const SceneKind& kind);
  void ReleaseScene();
  void Install(Scene* scene);

  static SceneManager* instance_;
  static SceneKindEntry kinds_[kSceneKindCount];
  Owned<Scene> scene_;
};
