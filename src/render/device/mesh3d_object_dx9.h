// The Direct3D 9 mesh: the device mesh of a .x file, its material records and a texture object
// per material, offered to the rendering order for drawing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dx/d3dx_mesh.h"
#include "render/mesh3d_object.h"
#include "render/device/texturedx9_interface.h"

class Mesh3DObjectDX9 : public Mesh3DObject {
 public:
  void Release() override;
  // Loads the mesh onto the current device, then each material's texture by its name exactly as
  // the file stores it (so relative to the working directory). A texture that fails shows its box
  // and stays empty; that does not fail the load.
  bool Load(const char* path) override;

  // Null until a Load succeeds and after Release.
  platform::gfx::D3DXMesh* GetMesh() const { return mesh_; }
  const platform::gfx::D3DXMATERIAL* GetMaterials() const;
  std::uint32_t GetMaterialCount() const { return materialCount_; }
  // The texture object of material i (i below the material count); it may hold no texture.
  TextureInterface* GetTexture(std::uint32_t i) const { return textures_[i].get(); }

 private:
  platform::gfx::D3DXMesh* mesh_ = nullptr;
  platform::gfx::D3DXBuffer* materials_ = nullptr;
  std::uint32_t materialCount_ = 0;
  std::vector<std::unique_ptr<TextureDX9Interface>> textures_;
};
