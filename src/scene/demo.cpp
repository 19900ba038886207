// The demo scene's build, tick, draw and teardown.
#include "scene/demo.h"

#include "effects/billboard.h"
#include "effects/user_interface.h"
#include "render/camera.h"
#include "render/light.h"
#include "render/device/renderer_dx9.h"
#include "scene/player.h"
#include "video/video_texture.h"
#include "world/field.h"
#include "world/scene_model.h"

// Returns an uninitialised scene; the scene manager calls Init when it installs it.
Scene* CDemo::Create() { return new CDemo(); }

CDemo::CDemo() = default;
CDemo::~CDemo() = default;

// The order matters: the player must exist before the marker position is read from it. The
// billboard is handed the address of markerPosition_, so it follows that member rather than a
// copy.
void CDemo::Init() {
  CreateCamera(kCameraName)->SetDefault()->SetView(kEye, kLookAt, kUp);
  CreateDirectionalLight(kLightName);
  field_.reset(new CField());
  field_->Init();
  field_->SetBlockSize(kFieldBlock);
  field_->SetCorner(kFieldCorner);
  field_->MakeVertex(GetDeviceDX9());
  player_.reset(CPlayer::Create());
  player_->Init();
  InitModels();
  markerPosition_ = *player_->GetPosition() + kMarkerOffset;
  CBillboard::Create(kMarkerName)->Init(&markerPosition_, kMarkerSize, kMarkerSize);
  InitSprites();
}

// An octopus and a scallop on either side of the tank's way, grown to the tank's scale.
void CDemo::InitModels() {
  octopus_.reset(new CSceneModel(CSceneModel::kOctupas));
  octopus_->Init();
  octopus_->SetPosition(Vector3(-24.0f, 0.0f, 34.0f));
  octopus_->SetScale(Vector3(0.3f, 0.3f, 0.3f));
  octopus_->SetRotation(Vector3(0.0f, 0.6f, 0.0f));
  scallop_.reset(new CSceneModel(CSceneModel::kHotate));
  scallop_->Init();
  scallop_->SetPosition(Vector3(22.0f, 0.0f, 24.0f));
  scallop_->SetScale(Vector3(3.0f, 3.0f, 3.0f));
  scallop_->SetRotation(Vector3(0.0f, -0.8f, 0.0f));
}

void CDemo::InitSprites() {
  CUserInterface::Create(kPanelName)->Init(&kPanelPlace, kPanelWidth, kPanelHeight, kPanelTexture);
  CUserInterface::Create(kIconName)->Init(&kIconPlace, kIconSize, kIconSize, kIconTexture);
  CUserInterface::Create(kVideoName)->Init(&kVideoPlace, kVideoWidth, kVideoHeight, kVideoTexture);
}

void CDemo::Update() {
  player_->Update();
  // This runs after the player's Update and before CBillboard::UpdateAll, so the marker tracks
  // this tick's tank position. With the tank at (3, 0, 5), the marker is at (3, 7, 5).
  markerPosition_ = *player_->GetPosition() + kMarkerOffset;
  octopus_->Update();
  scallop_->Update();
  CBillboard::UpdateAll();
  CUserInterface::UpdateAll();
  CVideoTexture::UpdateAll();  // loops the video
}

// The player's position is added before the marker's. Swapping them changes every digest value.
void CDemo::Digest(platform::Fnv1a& digest) const {
  digest.AddValue(*player_->GetPosition());
  digest.AddValue(markerPosition_);
}

// The billboard and the sprites come last: they are blended over what lies behind them.
void CDemo::Draw() {
  // Without the camera the draw goes on with whatever view the device already holds.
  if (Camera* camera = FindCamera(kCameraName)) camera->Set();
  field_->Draw();
  octopus_->Draw();
  scallop_->Draw();
  player_->Draw();
  CBillboard::DrawAll();
  CUserInterface::DrawAll();
}

// The billboard, sprite and video pools are emptied before the scene's own objects. All cameras
// and lights are released, not just the two Init made.
void CDemo::Uninit() {
  CBillboard::ReleaseAll();
  CUserInterface::ReleaseAll();
  CVideoTexture::ReleaseAll();
  octopus_.reset();
  scallop_.reset();
  player_.reset();
  field_.reset();
  ReleaseAllCameras();
  ReleaseAllLights();
}
