// .x meshes through our own reader: the file's bytes, its object tree, then the mesh; a refusal
// is logged with the file's name and the reader's account of what is wrong where.
#include "platform/xfile/x_mesh.h"

#include "platform/fs/file_bytes.h"
#include "platform/xfile/x_file.h"
#include "platform/xfile/x_mesh_builder.h"
#include "platform/xfile/x_work_budget.h"
#include "platform/core/log.h"

namespace platform::gfx {
namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

}  // namespace

HRESULT LoadMeshFromXInMemory(const std::uint8_t* data, std::size_t size, MeshData* out, std::string* error) {
  *out = MeshData{};
  try {
    XWorkBudget budget(size);
    *out = BuildXMesh(ReadXFile(data, size, budget), budget);
    return S_OK;
  } catch (const XFormatError& e) {
    *error = e.what();
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
  }
  return E_FAIL;
}

HRESULT LoadMeshFromX(const char* path, MeshData* out) {
  *out = MeshData{};
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(path, kMaxFileBytes, &bytes, &error)) {
    Log("LoadMeshFromX: %s: cannot be read: %s", path, error.c_str());
    return E_FAIL;
  }
  const HRESULT hr = LoadMeshFromXInMemory(bytes.data(), bytes.size(), out, &error);
  if (FAILED(hr)) Log("LoadMeshFromX: %s: %s", path, error.c_str());
  return hr;
}

}  // namespace platform::gfx
