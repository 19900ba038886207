// The title scene's operations over its camera and world, and its state digest.
#include "scene/title.h"

#include "render/yaw_camera.h"
#include "world/world.h"

Scene* CTitle::Create() { return new CTitle(); }

CTitle::CTitle() = default;
CTitle::~CTitle() = default;

// Init makes the camera before the world; Update, Draw and Digest dereference both, so each needs
// Init to have run and must not run after Uninit.
void CTitle::Init() {
  camera_ = new YawCamera();
  camera_->Init();
  world_.reset(CWorld::Create());
}

void CTitle::Uninit() {
  world_.reset();
  delete camera_;
  camera_ = nullptr;
}

void CTitle::Update() {
  camera_->Update();
  world_->Update();
}

void CTitle::Draw() {
  camera_->Set();
  world_->Draw();
}

// The eye, then the look-at, then the world's own digest: any change in this order changes the
// resulting digest.
void CTitle::Digest(platform::Fnv1a& digest) const {
  digest.AddValue(camera_->GetEye());
  digest.AddValue(camera_->GetLookAt());
  world_->Digest(digest);
}
