// The player tank's steering, position line on the debug text and world matrix.
#include "scene/player.h"

#include "debug/debug_text.h"
#include "input/input_keyboard.h"
#include "platform/core/log.h"
#include "render/mesh3d_object.h"
#include "render/mesh_renderer.h"

namespace {

constexpr int kKeyW = 17;
constexpr int kKeyS = 31;
constexpr int kKeyA = 30;
constexpr int kKeyD = 32;
constexpr int kRightText = 2;
// Half a turn about y: the mesh faces -z in its file, the tank drives toward +z.
constexpr Vector3 kTurn{0.0f, 3.1415927f, 0.0f};

}  // namespace

CPlayer* CPlayer::Create() { return new CPlayer(); }

void CPlayer::Init(const char* meshPath) {
  Uninit();
  mesh_ = Mesh3DObject::CreateMesh();
  // No box: a modal wait would stall an unattended run, and the tank merely goes undrawn.
  if (!mesh_->Load(meshPath)) {
    platform::Log("player: no mesh from %s; the tank is not drawn", meshPath);
    return;
  }
  meshRenderer_ = MeshRenderer3D::Create(&mesh_, &world_);
}

void CPlayer::Uninit() {
  delete meshRenderer_;
  meshRenderer_ = nullptr;
  if (!mesh_) return;
  mesh_->Release();
  delete mesh_;
  mesh_ = nullptr;
}

void CPlayer::Update() {
  world_.SetIdentity();
  Steer();
  if (CDebugText* text = CDebugText::Get(0)) {
    text->Print(kRightText, " playerPos : %f %f %f \n", static_cast<double>(position_.x),
                static_cast<double>(position_.y), static_cast<double>(position_.z));
  }
  world_.Scale(Vector3(1.0f, 1.0f, 1.0f));
  world_.Rotate(kTurn);
  world_.Translate(position_);
}

// Every key is tested each tick, so opposite keys cancel.
void CPlayer::Steer() {
  const CInputKeyboard* keyboard = CInputKeyboard::Get(0);
  if (!keyboard) return;
  if (keyboard->GetKeyPress(kKeyW)) position_.z += kStep;
  if (keyboard->GetKeyPress(kKeyS)) position_.z -= kStep;
  if (keyboard->GetKeyPress(kKeyA)) position_.x -= kStep;
  if (keyboard->GetKeyPress(kKeyD)) position_.x += kStep;
}

void CPlayer::Draw() {
  if (meshRenderer_) meshRenderer_->Draw();
}
