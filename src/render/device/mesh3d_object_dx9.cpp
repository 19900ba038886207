// Loading and releasing a .x mesh with its per-material textures on the Direct3D 9 device.
#include "render/device/mesh3d_object_dx9.h"

#include "render/device/renderer_dx9.h"

const platform::gfx::D3DXMATERIAL* Mesh3DObjectDX9::GetMaterials() const {
  return materials_ ? static_cast<const platform::gfx::D3DXMATERIAL*>(materials_->GetBufferPointer()) : nullptr;
}

bool Mesh3DObjectDX9::Load(const char* path) {
  // Loading again replaces what this mesh held.
  Release();
  if (FAILED(platform::gfx::D3DXLoadMeshFromXA(path, platform::gfx::D3DXMESH_MANAGED, GetDeviceDX9(), nullptr,
                                                &materials_, nullptr, &materialCount_, &mesh_))) {
    return false;
  }
  const platform::gfx::D3DXMATERIAL* materials = GetMaterials();
  textures_.resize(materialCount_);
  for (std::uint32_t i = 0; i < materialCount_; ++i) {
    textures_[i] = std::make_unique<TextureDX9Interface>();
    if (materials[i].pTextureFilename) textures_[i]->Load(materials[i].pTextureFilename);
  }
  return true;
}

void Mesh3DObjectDX9::Release() {
  for (auto& texture : textures_) texture->Release();
  // The texture objects go with their array.
  textures_.clear();
  if (materials_) {
    materials_->Release();
    materials_ = nullptr;
  }
  if (mesh_) {
    mesh_->Release();
    mesh_ = nullptr;
  }
  materialCount_ = 0;
}
