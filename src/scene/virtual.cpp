// The play scene's build, tick, draw and teardown orders.
#include "scene/virtual.h"

#include <cstdlib>

#include "effects/effect.h"
#include "game/burst.h"
#include "game/immortal.h"
#include "game/object_map.h"
#include "game/shell.h"
#include "game/start.h"
#include "input/input_keyboard.h"
#include "platform/core/time_seed.h"
#include "render/camera.h"
#include "render/light.h"
#include "world/mesh_field.h"

namespace {

constexpr const char* kFixedModelMesh = "data\\MODEL\\octupas.x";
constexpr const char* kBlockMesh = "data\\MODEL\\hotate.x";
constexpr const char* kCameraName = "mainCamera";
constexpr std::int32_t kTowardMinusX = 1;
constexpr std::int32_t kTowardPlusX = 3;

// The direction is set before Init, so Init already sees it.
void InitShell(Base* shell, std::int32_t direction) {
  static_cast<Shell*>(shell)->SetDirection(direction);
  shell->Init();
}

// A camera the full registry refuses is nobody's: FindCamera never reaches it and
// ReleaseAllCameras never deletes it. The scene then draws through whatever view is set.
void CreateMainCamera() {
  Camera* camera = CreateCamera(kCameraName);
  // A null camera, or one with a negative index, is deleted here because no registry holds it;
  // only a camera that got an index becomes the default.
  if (!camera || camera->GetIndex() < 0) {
    delete camera;
    return;
  }
  camera->SetDefault();
}

void DigestObject(const Base& object, platform::Fnv1a& digest) {
  digest.AddValue(object.GetPosition());
  digest.AddValue(object.GetRotation());
  digest.AddValue(object.GetTypeCode());
}

}  // namespace

Scene* CVirtual::Create() { return new CVirtual(); }

CVirtual::CVirtual() = default;
CVirtual::~CVirtual() = default;

// The grid is made and initialised with 0 before the light, the fixed model and the blocks, and
// the random generator is seeded from the clock before either block is created.
void CVirtual::Init() {
  meshField_.reset(CMeshField::Create());
  meshField_->Init();
  objectMap_ = CObjectMap::Create();
  objectMap_->Init(0);
  CreateMainCamera();
  CreateDirectionalLight("Directional");
  const Vector3 origin;
  const Vector3 unit(1.0f, 1.0f, 1.0f);
  fixedModel_.reset(CreateImmortal(kFixedModelMesh, origin, origin, Vector3(0.1f, 0.1f, 0.1f)));
  fixedModel_->Init();
  InitEffect();
  ClearBursts();
  std::srand(platform::TimeSeed());
  // Block 0 at x = 50 heads toward minus x and block 1 at x = -50 toward plus x, so the two move
  // toward each other; only slots 0 and 1 of the array are filled.
  objects_[0].reset(CreateStart(kBlockMesh, Vector3(50.0f, 0.0f, 0.0f), origin, unit));
  InitShell(objects_[0].get(), kTowardMinusX);
  objects_[1].reset(CreateShell(kBlockMesh, Vector3(-50.0f, 0.0f, 0.0f), origin, unit));
  InitShell(objects_[1].get(), kTowardPlusX);
}

void CVirtual::Update() {
  meshField_->Update();
  objectMap_->Update();
  fixedModel_->Update();
  objects_[0]->Update();
  objects_[1]->Update();
  // There may be no keyboard 0, in which case the launch check is skipped; only object 0 is ever
  // launched.
  const CInputKeyboard* keyboard = CInputKeyboard::Get(0);
  if (keyboard && keyboard->GetKeyTrigger(kLaunchKey)) static_cast<Start*>(objects_[0].get())->SetMove();
  UpdateEffect();
  UpdateBursts();
  // The static scan runs last, after every piece, effect and burst has had its update for this
  // tick.
  CObjectMap::Scan();
}

// The order of these additions is part of the digest; the grid's codes go in as raw bytes, so
// three codes add 3 * sizeof(int32_t) = 12 bytes and an empty list adds none.
void CVirtual::Digest(platform::Fnv1a& digest) const {
  DigestObject(*fixedModel_, digest);
  DigestObject(*objects_[0], digest);
  DigestObject(*objects_[1], digest);
  const std::vector<std::int32_t>& codes = objectMap_->GetCodes();
  digest.Add(codes.data(), codes.size() * sizeof codes[0]);
  DigestEffects(digest);
  DigestBursts(digest);
}

void CVirtual::Draw() {
  // When the main camera was never registered, nothing is found and the scene draws through the
  // view already set.
  if (Camera* camera = FindCamera(kCameraName)) camera->Set();
  objectMap_->Draw();
  fixedModel_->Draw();
  objects_[0]->Draw();
  objects_[1]->Draw();
  DrawEffect();
}

// The grid deletes itself; the scene deletes the mesh field and the objects it made.
void CVirtual::Uninit() {
  // Teardown runs in roughly the reverse of Init: the scene's own pieces go first and the camera
  // and light registries are emptied last.
  meshField_.reset();
  objectMap_->Uninit();
  objectMap_ = nullptr;
  fixedModel_.reset();
  objects_[0].reset();
  objects_[1].reset();
  UninitEffect();
  ReleaseAllCameras();
  ReleaseAllLights();
}
