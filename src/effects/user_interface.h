// Screen-fixed textured rectangles built in the camera's own space, in a class-wide table of 50
// named slots walked by UpdateAll, DrawAll and ReleaseAll.
#pragma once
#include <cstdint>

#include "effects/named_registry.h"
#include "math/vector3.h"
#include "platform/gfx/device.h"
#include "render/matrix.h"

struct VERTEX_3D;

class CUserInterface {
 public:
  using Registry = NamedRegistry<CUserInterface, 50>;

  // Takes the first empty slot; with all taken the sprite exists but is not registered (index -1).
  CUserInterface();
  CUserInterface(const CUserInterface&) = delete;
  CUserInterface& operator=(const CUserInterface&) = delete;

  // A new sprite with the name's first 15 characters (a longer name is cut; Find then knows it
  // by the cut name).
  static CUserInterface* Create(const char* name);
  // The first registered sprite in slot order named exactly name, or none.
  static CUserInterface* Find(const char* name);
  static void UpdateAll();
  static void DrawAll();
  // Uninit and delete for every registered sprite; all slots are empty afterwards.
  static void ReleaseAll();

  HRESULT MakeVertex();
  HRESULT LoadTexture(const char* path);

  // Virtual operations in their table order; the destructor comes after them.
  // position = (x, y, depth): x and y on the screen plane as seen at view depth 1, width and
  // height likewise; the rectangle is built once, at view depth depth + 1. A failure is shown
  // with its code and returned.
  virtual HRESULT Init(const Vector3* position, float width, float height, const char* texturePath);
  virtual void Uninit();
  // Touches the buffer without rewriting it: a sprite never moves or resizes after Init.
  virtual void Update();
  // Draws the rectangle with the current camera's world matrix, so it stays put on the screen.
  virtual void Draw();
  virtual void SetVertexPositions(VERTEX_3D* quad);
  virtual void SetTexCoords(VERTEX_3D* quad);
  virtual void SetColors(VERTEX_3D* quad);
  virtual void SetNormals(VERTEX_3D* quad);
  // Releases what it holds and leaves its slot, so the table never points at a deleted object.
  virtual ~CUserInterface();

  const char* GetName() const { return name_; }
  std::int32_t GetIndex() const { return index_; }
  const Matrix& GetWorld() const { return world_; }
  float GetScale() const { return scale_; }
  void SetWidth(float width) { width_ = width; }
  void SetHeight(float height) { height_ = height; }

 private:
  static Registry& Table();

  char name_[Registry::kNameSize] = {};
  std::int32_t index_ = -1;
  platform::gfx::Texture* texture_ = nullptr;
  platform::gfx::VertexBuffer* vertexBuffer_ = nullptr;
  Matrix world_;
  Vector3 position_;
  float width_ = 1.0f;
  float height_ = 1.0f;
  float scale_ = 0.0f;
};
