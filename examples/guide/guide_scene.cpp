// The guide's scene, step by step: camera and light, the model, the billboard, the sprite, the
// keys, the overlay line and the digest a replay is checked against.
// [guide:includes]
#include "guide_scene.h"

#include <cstdio>

#include "debug/debug_text.h"
#include "effects/billboard.h"
#include "effects/user_interface.h"
#include "input/input_keyboard.h"
#include "platform/input/input_states.h"
#include "platform/window/window.h"
#include "render/camera.h"
#include "render/light.h"

namespace {

constexpr const char* kCameraName = "guideCamera";
constexpr const char* kLightName = "guideLight";
constexpr const char* kMarkerName = "guideMarker";
constexpr const char* kIconName = "guideIcon";
constexpr const char* kIconTexture = "data/TEXTURE/demo_icon.png";
// The billboard floats this far above the octopus.
constexpr Vector3 kMarkerOffset{0.0f, 9.0f, 0.0f};
constexpr float kMarkerSize = 3.0f;
// The sprite at the lower right: x and y on the screen plane at view depth 1, then its depth.
constexpr Vector3 kIconPlace{0.88f, -0.42f, 3.0f};
constexpr float kIconSize = 0.22f;
constexpr float kStep = 0.25f;  // units per tick a key moves the octopus
constexpr int kOverlayTopRight = 2;

}  // namespace
// [guide:end]

// [guide:init]
void GuideScene::Init() {
  CreateCamera(kCameraName)->SetDefault()->SetView(Vector3(0.0f, 12.0f, -30.0f), Vector3(0.0f, 4.0f, 0.0f),
                                                    Vector3(0.0f, 1.0f, 0.0f));
  CreateDirectionalLight(kLightName);
  octopus_.Init();
  if (octopus_.HasMesh()) std::printf("guide: %s loaded\n", kOctopus.file);
  markerPosition_ = *octopus_.GetPosition() + kMarkerOffset;
  CBillboard::Create(kMarkerName)->Init(&markerPosition_, kMarkerSize, kMarkerSize);
  CUserInterface::Create(kIconName)->Init(&kIconPlace, kIconSize, kIconSize, kIconTexture);
}
// [guide:end]

// [guide:update]
void GuideScene::Update() {
  ++tick_;
  Steer();
  markerPosition_ = *octopus_.GetPosition() + kMarkerOffset;
  CBillboard::UpdateAll();
  CUserInterface::UpdateAll();
  if (tick_ != quitTick_) return;
  const Vector3& at = *octopus_.GetPosition();
  std::printf("guide: quitting after %d ticks, the octopus at x %.2f z %.2f\n", tick_, static_cast<double>(at.x),
              static_cast<double>(at.z));
  platform::PostQuitMessage(0);
}

// Every key is read every tick, so opposite keys cancel.
void GuideScene::Steer() {
  const CInputKeyboard* keyboard = CInputKeyboard::Get(0);
  if (!keyboard) return;
  if (keyboard->GetKeyPress(platform::DIK_W)) octopus_.Move(Vector3(0.0f, 0.0f, kStep));
  if (keyboard->GetKeyPress(platform::DIK_S)) octopus_.Move(Vector3(0.0f, 0.0f, -kStep));
  if (keyboard->GetKeyPress(platform::DIK_A)) octopus_.Move(Vector3(-kStep, 0.0f, 0.0f));
  if (keyboard->GetKeyPress(platform::DIK_D)) octopus_.Move(Vector3(kStep, 0.0f, 0.0f));
}
// [guide:end]

// [guide:draw]
// The billboard and the sprite come last: they are blended over what lies behind them. The
// engine draws the debug overlay after the scene, with the lines the scene printed into it.
void GuideScene::Draw() {
  if (Camera* camera = FindCamera(kCameraName)) camera->Set();
  octopus_.Draw();
  CBillboard::DrawAll();
  CUserInterface::DrawAll();
  const Vector3& at = *octopus_.GetPosition();
  if (CDebugText* text = CDebugText::Get(0)) {
    text->Print(kOverlayTopRight, "octopus: %.1f %.1f \n", static_cast<double>(at.x),
                static_cast<double>(at.z));
  }
}
// [guide:end]

// [guide:digest]
void GuideScene::Digest(platform::Fnv1a& digest) const {
  digest.AddValue(tick_);
  digest.AddValue(markerPosition_);
}
// [guide:end]

// [guide:uninit]
void GuideScene::Uninit() {
  CBillboard::ReleaseAll();
  CUserInterface::ReleaseAll();
  octopus_.Uninit();
  ReleaseAllCameras();
  ReleaseAllLights();
}
// [guide:end]
