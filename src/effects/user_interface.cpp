// The sprite table, the rectangle built once in view space at its depth, and its draw through
// the camera's own world matrix.
#include "effects/user_interface.h"

#include <cmath>

#include "debug/debug_console.h"
#include "effects/view_quad.h"
#include "platform/gfx/release_and_clear.h"
#include "render/camera.h"
#include "render/vertex_layouts.h"

CUserInterface::Registry& CUserInterface::Table() {
  static Registry table;
  return table;
}

CUserInterface::CUserInterface() : index_(Table().Enter(this)) {}

CUserInterface::~CUserInterface() {
  CUserInterface::Uninit();
  Table().Leave(index_, this);
}

CUserInterface* CUserInterface::Create(const char* name) {
  CUserInterface* sprite = new CUserInterface();
  Registry::CopyName(sprite->name_, name);
  return sprite;
}

CUserInterface* CUserInterface::Find(const char* name) { return Table().Find(name); }

void CUserInterface::UpdateAll() {
  Table().ForEach([](CUserInterface& sprite) { sprite.Update(); });
}

void CUserInterface::DrawAll() {
  Table().ForEach([](CUserInterface& sprite) { sprite.Draw(); });
}

void CUserInterface::ReleaseAll() { Table().ReleaseAll(); }

HRESULT CUserInterface::Init(const Vector3* position, float width, float height, const char* texturePath) {
  if (position) position_ = *position;
  width_ = width;
  height_ = height;
  const HRESULT hr = view_quad::Reported(MakeVertex());
  return FAILED(hr) ? hr : view_quad::Reported(LoadTexture(texturePath));
}

HRESULT CUserInterface::MakeVertex() {
  ReleaseAndClear(vertexBuffer_);  // a second build must not leak the first buffer
  if (FAILED(view_quad::CreateBuffer(&vertexBuffer_, "Make Vertex Process Error !! \n Code : userinterface line 227"))) {
    return E_FAIL;
  }
  if (FAILED(view_quad::Fill(vertexBuffer_, *this))) return E_FAIL;
  // From here on the vertices alone carry the rectangle's place.
  position_ = Vector3();
  return S_OK;
}

HRESULT CUserInterface::LoadTexture(const char* path) {
  ReleaseAndClear(texture_);
  return view_quad::LoadTexture(path, &texture_);
}

void CUserInterface::Uninit() {
  ReleaseAndClear(texture_);
  ReleaseAndClear(vertexBuffer_);
}

void CUserInterface::Update() {
  void* vertices = nullptr;
  if (vertexBuffer_ && SUCCEEDED(vertexBuffer_->Lock(0, 0, &vertices, 0))) vertexBuffer_->Unlock();
}

void CUserInterface::Draw() {
  Matrix translation;
  translation.Translate(Vector3(position_.x * scale_, position_.y * scale_, position_.z));
  world_ = GetViewInverse() * translation;
  view_quad::Draw(vertexBuffer_, texture_, world_);
}

// The line's last value is the radius of the circle through the rectangle's corners, in view
// space: how far the built rectangle reaches from its centre.
void CUserInterface::SetVertexPositions(VERTEX_3D* quad) {
  const float s = scale_ = position_.z + 1.0f;
  const float hw = width_ * 0.5f * s, hh = height_ * 0.5f * s;
  DebugLog(" pos : x : %f, y : %f, z : %f  radius : %f \n", static_cast<double>(position_.x),
           static_cast<double>(position_.y), static_cast<double>(position_.z), static_cast<double>(std::hypot(hw, hh)));
  const float cx = position_.x * s, cy = position_.y * s;
  view_quad::WritePositions(quad, cx - hw, cx + hw, cy + hh, cy - hh, s);
}

void CUserInterface::SetTexCoords(VERTEX_3D* quad) { view_quad::WriteTexCoords(quad); }

void CUserInterface::SetColors(VERTEX_3D* quad) { view_quad::WriteColors(quad); }

void CUserInterface::SetNormals(VERTEX_3D* quad) { view_quad::WriteNormals(quad); }
