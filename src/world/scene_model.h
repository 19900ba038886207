// A .x model of the title world with one texture per material, placed by its own scale,
// rotation and position and drawn straight through the device.
#pragma once
#include <cstdint>

#include "math/vector3.h"
#include "platform/d3dx/d3dx_mesh.h"

// What a model class starts with: its file and its placement before anything moves it.
struct SceneModelPreset {
  const char* file;
  Vector3 position;
  Vector3 scale;
  Vector3 rotation;  // radians: x = pitch, y = yaw, z = roll
};

class CSceneModel {
 public:
  static constexpr SceneModelPreset kHotate{"data/MODEL/hotate.x", Vector3(0, 0, 0), Vector3(6, 6, 6),
                                            Vector3(0, 0, 0)};
  static constexpr SceneModelPreset kOctupas{"data/MODEL/octupas.x", Vector3(0, 0, 0),
                                             Vector3(0.05f, 0.05f, 0.05f), Vector3(0, 0, 0)};
  static constexpr const char* kCaption = "ERROR[ sceneModel ]";
  static constexpr const char* kLoadFailedText = "メッシュモデルを作成できません\n";
  static constexpr const char* kNotLoadedText = "モデルが読み込まれていません\n";
  static constexpr const char* kTextureFolder = "data/TEXTURE/";
  // Longest texture path, terminator excluded; a longer one is not loaded.
  static constexpr int kMaxTexturePath = 259;

  explicit CSceneModel(const SceneModelPreset& preset);
  CSceneModel(const CSceneModel&) = delete;
  CSceneModel& operator=(const CSceneModel&) = delete;

  // Applies the preset, then loads its file.
  void Init();
  // Mesh, materials and one texture per material (under data/TEXTURE/), replacing what a
  // previous Load made. A failure shows a box and leaves the model without a mesh.
  void Load(const char* path);
  void Update() {}
  // Every subset with its material and texture; the device keeps its own material. Without a
  // mesh, a box every time and nothing drawn.
  void Draw();
  void Uninit();

  void Move(Vector3 step) { position_ += step; }

  void SetPosition(const Vector3& position) { position_ = position; }
  void SetRotation(const Vector3& rotation) { rotation_ = rotation; }
  void SetScale(const Vector3& scale) { scale_ = scale; }
  Vector3* GetPosition() { return &position_; }
  Vector3* GetRotation() { return &rotation_; }
  Vector3* GetScale() { return &scale_; }

  bool HasMesh() const { return mesh_ != nullptr; }
  std::uint32_t GetMaterialCount() const { return materialCount_; }
  // Texture of material i; null where the material names none, it failed to load, or there is
  // no material i.
  platform::gfx::Texture* GetTexture(std::uint32_t i) const {
    return textures_ && i < materialCount_ ? textures_[i] : nullptr;
  }

 private:
  void LoadTextures();

  const SceneModelPreset& preset_;
  platform::gfx::D3DXMesh* mesh_ = nullptr;
  platform::gfx::D3DXBuffer* materialBuffer_ = nullptr;
  const platform::gfx::D3DXMATERIAL* materials_ = nullptr;
  std::uint32_t materialCount_ = 0;
  platform::gfx::Texture** textures_ = nullptr;
  Vector3 position_;
  Vector3 rotation_;
  Vector3 scale_;
};
