// Fuzz target for the .x reader: any bytes as a .x file in memory are refused or give a mesh whose
// indices, attributes and subsets all stay inside it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/xfile/x_mesh.h"

namespace {

bool Consistent(const platform::gfx::MeshData& mesh) {
  if (mesh.indices.size() != mesh.attributes.size() * 3 || mesh.subsets.size() != mesh.materials.size()) return false;
  for (std::uint32_t index : mesh.indices)
    if (index >= mesh.vertices.size()) return false;
  for (const platform::gfx::MeshSubset& s : mesh.subsets) {
    if (std::uint64_t{s.faceStart} + s.faceCount > mesh.attributes.size()) return false;
    for (std::uint32_t f = s.faceStart; f < s.faceStart + s.faceCount; ++f)
      if (mesh.attributes[f] != s.attribId) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::gfx::MeshData mesh;
  std::string error;
  const bool loaded = platform::gfx::LoadMeshFromXInMemory(data, size, &mesh, &error) == S_OK;
  if ((loaded && !Consistent(mesh)) || (!loaded && error.empty())) std::abort();
  return 0;
}
