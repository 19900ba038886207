// Loading, drawing and releasing a title-world model: mesh and material records from the .x
// loader, textures looked up under the texture folder by the names the materials carry.
#include "world/scene_model.h"

#include <filesystem>
#include <string>

#include "platform/d3dx/d3dx_texture.h"
#include "platform/gfx/release_and_clear.h"
#include "platform/core/log.h"
#include "platform/window/message_box.h"
#include "platform/fs/path.h"
#include "platform/fs/split_path.h"
#include "render/device/renderer_dx9.h"
#include "render/world_transform.h"

namespace {

void Warn(const char* text) {
  platform::MessageBox(text, CSceneModel::kCaption, platform::MB_OK | platform::MB_ICONWARNING);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(platform::ResolvePath(path), error);
}

// The texture folder and the name as the material stores it. The shipped models name their
// textures from the working directory instead ("data/TEXTURE/octupas.jpg", for the game objects'
// loader), so when that file is missing the name's last component is looked for in the folder.
std::string TexturePath(const char* name) {
  const std::string asStored = std::string(CSceneModel::kTextureFolder) + name;
  if (Exists(asStored)) return asStored;
  return CSceneModel::kTextureFolder + platform::FileNameOf(name);
}

}  // namespace

CSceneModel::CSceneModel(const SceneModelPreset& preset) : preset_(preset) {}

void CSceneModel::Init() {
  position_ = preset_.position;
  scale_ = preset_.scale;
  rotation_ = preset_.rotation;
  Load(preset_.file);
}

void CSceneModel::Load(const char* path) {
  Uninit();
  if (FAILED(platform::gfx::D3DXLoadMeshFromXA(path, platform::gfx::D3DXMESH_MANAGED, GetDeviceDX9(), nullptr,
                                                &materialBuffer_, nullptr, &materialCount_, &mesh_))) {
    Warn(kLoadFailedText);
    return;
  }
  materials_ = static_cast<const platform::gfx::D3DXMATERIAL*>(materialBuffer_->GetBufferPointer());
  textures_ = new platform::gfx::Texture*[materialCount_]();
  LoadTextures();
}

// A material without a texture, or whose texture cannot be loaded, draws untextured; the box is
// the model's alone, so texture failures only reach the log.
void CSceneModel::LoadTextures() {
  for (std::uint32_t i = 0; i < materialCount_; ++i) {
    const char* name = materials_[i].pTextureFilename;
    if (!name) continue;
    const std::string path = TexturePath(name);
    if (path.size() > static_cast<std::size_t>(kMaxTexturePath)) {
      platform::Log("scene model: texture path of material %u is longer than %d characters: %s", i,
                    kMaxTexturePath, path.c_str());
      continue;
    }
    platform::gfx::D3DXCreateTextureFromFileA(GetDeviceDX9(), path.c_str(), &textures_[i]);
  }
}

void CSceneModel::Draw() {
  if (!mesh_) {
    Warn(kNotLoadedText);
    return;
  }
  platform::gfx::Device* device = GetDeviceDX9();
  SetWorldTransform(device, scale_, rotation_, position_);
  D3DMATERIAL9 saved{};
  device->GetMaterial(&saved);
  materials_ = static_cast<const platform::gfx::D3DXMATERIAL*>(materialBuffer_->GetBufferPointer());
  for (std::uint32_t i = 0; i < materialCount_; ++i) {
    device->SetMaterial(&materials_[i].MatD3D);
    device->SetTexture(0, textures_[i]);
    mesh_->DrawSubset(i);
  }
  device->SetMaterial(&saved);
}

void CSceneModel::Uninit() {
  for (std::uint32_t i = 0; textures_ && i < materialCount_; ++i) ReleaseAndClear(textures_[i]);
  delete[] textures_;
  textures_ = nullptr;
  ReleaseAndClear(mesh_);
  ReleaseAndClear(materialBuffer_);
  materials_ = nullptr;
  materialCount_ = 0;
}
