// Scene installation and immediate scene changes.
#include "scene/scene_manager.h"

#include "platform/core/log.h"
#include "render/render_context.h"
#include "scene/demo.h"
#include "scene/null_scene.h"
#include "scene/scene.h"
#include "scene/gl_test/scene_sample.h"
#include "scene/title.h"

namespace {

// Only the OpenGL kind counts as OpenGL; kNoRenderer and every other kind fall on the device side.
bool DrawsThroughOpenGL(RendererKind kind) { return kind == kRendererOpenGL; }

const char* BackEndName(RendererKind kind) { return DrawsThroughOpenGL(kind) ? "OpenGL" : "the Direct3D 9 device"; }

// The renderer is chosen once, for the first scene: a scene written for the other back-end would
// issue its calls into a context that is not its own, so it is deleted uninitialised instead.
// Before any renderer exists every scene fits.
bool RefusedAndDeleted(Scene* scene) {
  // For example, a CDemo scene wants Direct3D 9 while OpenGL is running, so the sides differ and
  // the scene is logged and deleted. A null scene is never refused, so it reaches Install and
  // leaves the manager empty.
  const RendererKind running = RenderContext::CurrentKind();
  if (!scene || running == kNoRenderer) return false;
  const RendererKind wanted = scene->GetRendererKind();
  if (DrawsThroughOpenGL(wanted) == DrawsThroughOpenGL(running)) return false;
  platform::Log("scene change refused: the scene draws through %s, the program runs on %s", BackEndName(wanted),
                BackEndName(running));
  delete scene;
  return true;
}

}  // namespace

// The kinds from kSceneKindNull to kSceneKindDemo.
constexpr SceneKind kBuiltInKindCount = 4;

// The first manager alive becomes instance_. Later managers still work, but Get and the static
// changes never reach them.
SceneManager* SceneManager::instance_ = nullptr;

// Entries 0 to 3 sit at the numbers of the kSceneKind constants. Entries 4 to 7 start with empty
// names and are left free for RegisterKind.
SceneKindEntry SceneManager::kinds_[kSceneKindCount] = {
    {"null", "an empty scene under the debug overlay", NullScene::Create, kRendererDX9},
    {"title", "the title world: scallops, ink and the rising octopus", CTitle::Create, kRendererDX9},
    {"gltest", "the OpenGL test scene: the spinning OBJ model on the OpenGL back-end", CSceneSample::Create,
     kRendererOpenGL},
    {"demo", "the toolkit demo: the W A S D tank under a billboard, screen-fixed sprites", CDemo::Create, kRendererDX9},
};

SceneManager::SceneManager() {
  if (!instance_) instance_ = this;
}

std::unique_ptr<SceneManager> SceneManager::Create() { return std::unique_ptr<SceneManager>(new SceneManager()); }

SceneManager* SceneManager::Get() { return instance_; }

// An out-of-range kind, such as -1 or 8, gets one shared empty entry with no factory and renderer
// Direct3D 9. Callers therefore need no bounds check.
const SceneKindEntry& SceneManager::KindEntry(const SceneKind& kind) {
  static const SceneKindEntry kNone;
  return kind < 0 || kind >= kSceneKindCount ? kNone : kinds_[kind];
}

// The checks run in this order, and the first failing one gives the message. A successful
// registration takes the lowest free number, so the first game kind gets 4.
std::string SceneManager::RegisterKind(const SceneKindEntry& entry, SceneKind* kind) {
  if (instance_) return "scene kind '" + entry.name + "' registered after the start: register scene kinds first";
  if (entry.name.empty()) return "a scene kind needs a name";
  if (!entry.factory) return "scene kind '" + entry.name + "' has no factory";
  // The play scene's name is refused as well, so no table kind can shadow it on the command line.
  if (entry.name == kPlaySceneName || FindKind(entry.name)) return "scene kind '" + entry.name + "' is taken";
  for (SceneKind free = 0; free < kSceneKindCount; ++free) {
    if (!kinds_[free].name.empty()) continue;
    kinds_[free] = entry;
    if (kind) *kind = free;
    return {};
  }
  return "scene kind '" + entry.name + "' does not fit: the table holds " + std::to_string(kSceneKindCount) + " kinds";
}

// Does nothing while a manager exists. Only entries from kBuiltInKindCount upward are cleared.
void SceneManager::ForgetRegisteredKinds() {
  if (instance_) return;
  for (SceneKind kind = kBuiltInKindCount; kind < kSceneKindCount; ++kind) kinds_[kind] = SceneKindEntry{};
}

std::optional<SceneKind> SceneManager::FindKind(std::string_view name) {
  for (SceneKind kind = 0; kind < kSceneKindCount; ++kind) {
    // The empty check keeps an empty name from matching a free entry.
    if (!kinds_[kind].name.empty() && kinds_[kind].name == name) return kind;
  }
  return std::nullopt;
}

RendererKind SceneManager::RendererKindOf(const SceneKind& kind) { return KindEntry(kind).renderer; }

SceneFactory SceneManager::FactoryOf(const SceneKind& kind) { return KindEntry(kind).factory; }

// With a null scene the manager is left empty and no Init is called.
void SceneManager::Install(Scene* scene) {
  scene_.reset(scene);
  if (scene_) scene_->Init();
}

void SceneManager::ReleaseScene() { scene_.reset(); }

// SetScene works on this manager; ChangeScene acts only on instance_.
void SceneManager::SetScene(Scene* scene) {
  if (!RefusedAndDeleted(scene)) Install(scene);
}

void SceneManager::SetSceneByKind(const SceneKind& kind) {
  const SceneFactory factory = FactoryOf(kind);
  if (factory) SetScene(factory());
}

Scene* SceneManager::GetScene() const { return scene_.get(); }

void SceneManager::ChangeScene(Scene* scene) {
  // The refusal is checked before anything is released, so a refused scene leaves the current one
  // running. The old scene is released before the new one's Init.
  if (!instance_ || RefusedAndDeleted(scene)) return;
  instance_->ReleaseScene();
  instance_->Install(scene);
}

void SceneManager::ChangeSceneByKind(const SceneKind& kind) {
  const SceneFactory factory = FactoryOf(kind);
  // An unknown kind or an empty entry does nothing: no factory is called.
  if (instance_ && factory) ChangeScene(factory());
}

SceneManager::~SceneManager() {
  ReleaseScene();
  // instance_ is cleared only by its own manager, so destroying a second manager leaves the first
  // one reachable through Get.
  if (instance_ == this) instance_ = nullptr;
}
