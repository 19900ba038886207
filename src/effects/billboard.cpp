// The billboard table, the quad's build from width and height, and its draw facing the viewer.
#include "effects/billboard.h"

#include "effects/view_quad.h"
#include "platform/gfx/release_and_clear.h"
#include "render/camera.h"
#include "render/vertex_layouts.h"

// The table is a function-local static built on first use, so billboards made during static
// initialisation elsewhere still find it ready.
CBillboard::Registry& CBillboard::Table() {
  static Registry table;
  return table;
}

// Registration happens in the initializer, so index_ is settled before anything else touches the
// object.
CBillboard::CBillboard() : index_(Table().Enter(this)) {}

CBillboard::~CBillboard() {
  // Resources are released before the slot is left; the qualified call names this class's Uninit
  // explicitly.
  CBillboard::Uninit();
  Table().Leave(index_, this);
}

CBillboard* CBillboard::Create(const char* name) {
  CBillboard* billboard = new CBillboard();
  Registry::CopyName(billboard->name_, name);
  return billboard;
}

CBillboard* CBillboard::Find(const char* name) { return Table().Find(name); }

void CBillboard::UpdateAll() {
  Table().ForEach([](CBillboard& billboard) { billboard.Update(); });
}

void CBillboard::DrawAll() {
  Table().ForEach([](CBillboard& billboard) { billboard.Draw(); });
}

void CBillboard::ReleaseAll() { Table().ReleaseAll(); }

HRESULT CBillboard::Init(Vector3* position, float width, float height) {
  position_ = position;
  width_ = width;
  height_ = height;
  // The texture is loaded only after the vertex buffer was built; the first failing code is the
  // one returned.
  const HRESULT hr = view_quad::Reported(MakeVertex());
  return FAILED(hr) ? hr : view_quad::Reported(LoadTexture());
}

HRESULT CBillboard::MakeVertex() {
  ReleaseAndClear(vertexBuffer_);  // a second build must not leak the first buffer
  const HRESULT hr = view_quad::CreateBuffer(&vertexBuffer_, "Make Vertex Process Error !! \n Code : Billboard line 227");
  return FAILED(hr) ? hr : view_quad::Fill(vertexBuffer_, *this);
}

void CBillboard::Uninit() {
  ReleaseAndClear(texture_);
  ReleaseAndClear(vertexBuffer_);
}

void CBillboard::Update() { view_quad::Fill(vertexBuffer_, *this); }

void CBillboard::Draw() {
  Matrix translation;
  // Without a followed position the translation keeps whatever the Matrix constructor gives it.
  if (position_) translation.Translate(*position_);
  // The inverse view rotation cancels the camera's turn, so the quad faces the viewer; the result
  // is kept in world_ for GetWorld.
  world_ = GetViewInverseRotation() * translation;
  view_quad::Draw(vertexBuffer_, texture_, world_);
}

HRESULT CBillboard::LoadTexture() {
  ReleaseAndClear(texture_);
  return view_quad::LoadTexture(kTexturePath, &texture_);
}

void CBillboard::SetVertexPositions(VERTEX_3D* quad) {
  // Half sizes centre the quad on its origin: width 4 and height 2 give x from -2 to 2 and y from
  // 1 to -1, at z 0.
  const float hw = width_ / 2, hh = height_ / 2;
  view_quad::WritePositions(quad, -hw, hw, hh, -hh, 0.0f);
}

void CBillboard::SetTexCoords(VERTEX_3D* quad) { view_quad::WriteTexCoords(quad); }

void CBillboard::SetColors(VERTEX_3D* quad) { view_quad::WriteColors(quad); }

void CBillboard::SetNormals(VERTEX_3D* quad) { view_quad::WriteNormals(quad); }
