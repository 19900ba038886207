// Camera-facing textured quads that follow a position owned by someone else, in a class-wide
// table of 50 named slots walked by UpdateAll, DrawAll and ReleaseAll.
#pragma once
#include <cstdint>

#include "effects/named_registry.h"
#include "math/vector3.h"
#include "platform/gfx/device.h"
#include "render/matrix.h"

struct VERTEX_3D;

class CBillboard {
 public:
  using Registry = NamedRegistry<CBillboard, 50>;
  static constexpr const char* kTexturePath = "data/TEXTURE/draw00.png";

  // Takes the first empty slot; with all taken the billboard exists but is not registered
  // (index -1).
  CBillboard();
  CBillboard(const CBillboard&) = delete;
  CBillboard& operator=(const CBillboard&) = delete;

  // A new billboard with the name's first 15 characters (a longer name is cut; Find then knows
  // it by the cut name).
  static CBillboard* Create(const char* name);
  // The first registered billboard in slot order named exactly name, or none.
  static CBillboard* Find(const char* name);
  static void UpdateAll();
  static void DrawAll();
  // Uninit and delete for every registered billboard; all slots are empty afterwards.
  static void ReleaseAll();

  // Follows *position (which must outlive the billboard) with a quad of this size; builds the
  // buffer and loads the texture. A failure is shown with its code and returned.
  HRESULT Init(Vector3* position, float width, float height);
  HRESULT MakeVertex();

  // Virtual operations in their table order; the destructor comes after them.
  virtual void Uninit();
  // Rewrites the vertices, so size changes show from here on.
  virtual void Update();
  // Turns the quad to the current camera and centres it on the followed position as it is now.
  virtual void Draw();
  virtual HRESULT LoadTexture();
  virtual void SetVertexPositions(VERTEX_3D* quad);
  virtual void SetTexCoords(VERTEX_3D* quad);
  virtual void SetColors(VERTEX_3D* quad);
  virtual void SetNormals(VERTEX_3D* quad);
  // Releases what it holds and leaves its slot, so the table never points at a deleted object.
  virtual ~CBillboard();

  const char* GetName() const { return name_; }
  std::int32_t GetIndex() const { return index_; }
  const Matrix& GetWorld() const { return world_; }
  void SetWidth(float width) { width_ = width; }
  void SetHeight(float height) { height_ = height; }

 private:
  static Registry& Table();

  char name_[Registry::kNameSize] = {};
  std::int32_t index_ = -1;
  platform::gfx::Texture* texture_ = nullptr;
  platform::gfx::VertexBuffer* vertexBuffer_ = nullptr;
  Matrix world_;
  Vector3* position_ = nullptr;
  float width_ = 0.0f;
  float height_ = 0.0f;
};
