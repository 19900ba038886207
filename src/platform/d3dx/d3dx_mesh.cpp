// The CPU mesh of the .x loader moved onto the device: vertices packed in the mesh's own format,
// triangles already sorted by material, and the material records with their texture names.
#include "platform/d3dx/d3dx_mesh.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/gfx/fvf_layout.h"
#include "platform/xfile/x_mesh.h"

namespace platform::gfx {
namespace {

// Records and texture names live in two vectors; each record's pTextureFilename points into its
// own string, or stays null when the name is empty.
class MaterialBuffer final : public D3DXBuffer {
 public:
  explicit MaterialBuffer(const std::vector<MeshMaterial>& materials) {
    records_.reserve(materials.size());
    names_.reserve(materials.size());
    for (const MeshMaterial& m : materials) {
      const D3DMATERIAL9 record{Color(m.diffuse), Color(m.ambient), Color(m.specular), Color(m.emissive), m.power};
      records_.push_back({record, nullptr});
      names_.push_back(m.textureFilename);
    }
    // Every name is in place now, so the pointers into them stay valid.
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (!names_[i].empty()) records_[i].pTextureFilename = names_[i].data();
    }
  }
  void* GetBufferPointer() override { return records_.data(); }
  std::uint32_t GetBufferSize() override {
    // The size counts the names as if they followed the records: two records named "a.bmp" and ""
    // give 2 * sizeof(D3DXMATERIAL) + 6.
    std::size_t size = records_.size() * sizeof(D3DXMATERIAL);
    for (const std::string& name : names_) size += name.empty() ? 0 : name.size() + 1;
    return static_cast<std::uint32_t>(size);
  }

 private:
  static D3DCOLORVALUE Color(const ColorValue& c) { return {c.r, c.g, c.b, c.a}; }

  std::vector<D3DXMATERIAL> records_;
  std::vector<std::string> names_;
};

// Both pointers are null until created; CreateBuffers leaves both set or both null.
struct DeviceBuffers {
  VertexBuffer* vertices = nullptr;
  IndexBuffer* indices = nullptr;
};

// Holds one reference to each buffer and to the device, all released by the destructor; the
// subsets are copied out of the loaded data.
class DeviceMesh final : public D3DXMesh {
 public:
  DeviceMesh(Device* device, DeviceBuffers buffers, const MeshData& data, std::uint32_t stride)
      : device_(device),
        buffers_(buffers),
        fvf_(data.fvf),
        stride_(stride),
        vertexCount_(static_cast<std::uint32_t>(data.vertices.size())),
        faceCount_(static_cast<std::uint32_t>(data.attributes.size())),
        subsets_(data.subsets) {
    device_->AddRef();
  }

  // The first subset with the id is drawn; an id no subset has draws nothing yet still returns
  // S_OK. The buffers and format are bound again on every draw. Index start is faceStart * 3:
  // faceStart 10 starts at index 30.
  HRESULT DrawSubset(std::uint32_t attribId) override {
    for (const MeshSubset& subset : subsets_) {
      if (subset.attribId != attribId) continue;
      if (subset.faceCount == 0) return S_OK;
      device_->SetStreamSource(0, buffers_.vertices, 0, stride_);
      device_->SetFVF(fvf_);
      device_->SetIndices(buffers_.indices);
      return device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, subset.vertexStart, subset.vertexCount,
                                           subset.faceStart * 3, subset.faceCount);
    }
    return S_OK;
  }
  std::uint32_t GetNumFaces() override { return faceCount_; }
  std::uint32_t GetNumVertices() override { return vertexCount_; }
  std::uint32_t GetFVF() override { return fvf_; }
  HRESULT GetVertexBuffer(VertexBuffer** buffer) override { return Hand(buffers_.vertices, buffer); }
  HRESULT GetIndexBuffer(IndexBuffer** buffer) override { return Hand(buffers_.indices, buffer); }

 private:
  ~DeviceMesh() override {
    buffers_.indices->Release();
    buffers_.vertices->Release();
    device_->Release();
  }
  template <typename Buffer>
  static HRESULT Hand(Buffer* own, Buffer** out) {
    if (!out) return D3DERR_INVALIDCALL;
    own->AddRef();
    *out = own;
    return S_OK;
  }

  Device* device_;
  DeviceBuffers buffers_;
  std::uint32_t fvf_;
  std::uint32_t stride_;
  std::uint32_t vertexCount_;
  std::uint32_t faceCount_;
  std::vector<MeshSubset> subsets_;
};

// Byte length of count elements of size bytes, or false when it does not fit the device's
// 32-bit lengths.
bool ByteLength(std::size_t count, std::size_t size, std::uint32_t* length) {
  // Dividing instead of multiplying avoids overflow: with size 32 the largest count is 4294967295
  // / 32 = 134217727, so 134217728 is refused.
  if (count > std::numeric_limits<std::uint32_t>::max() / size) return false;
  *length = static_cast<std::uint32_t>(count * size);
  return true;
}

void PackVertex(const MeshVertex& v, const FvfLayout& layout, std::uint8_t* out) {
  // Position is always at offset 0. The normal and colour are written only when the layout gives
  // them an offset, and only the first texture coordinate set is written.
  std::memcpy(out, &v.x, 3 * sizeof(float));
  if (layout.normalOffset >= 0) std::memcpy(out + layout.normalOffset, &v.nx, 3 * sizeof(float));
  if (layout.diffuseOffset >= 0) std::memcpy(out + layout.diffuseOffset, &v.diffuse, sizeof(v.diffuse));
  if (layout.texCoordCount > 0) std::memcpy(out + layout.texCoordOffset[0], &v.u, 2 * sizeof(float));
}

// Locks the whole buffer, lets fill write it and unlocks; a failure releases the buffer.
template <typename Buffer, typename Fill>
HRESULT FillBuffer(Buffer** buffer, Fill fill) {
  void* bytes = nullptr;
  // Offset 0 with size 0 locks the whole buffer.
  HRESULT hr = (*buffer)->Lock(0, 0, &bytes, 0);
  if (SUCCEEDED(hr)) {
    fill(bytes);
    hr = (*buffer)->Unlock();
  }
  // On failure the buffer is released and the pointer nulled, so the caller holds nothing.
  if (FAILED(hr)) {
    (*buffer)->Release();
    *buffer = nullptr;
  }
  return hr;
}

HRESULT CreateVertices(Device* device, const MeshData& data, std::uint32_t stride, VertexBuffer** buffer) {
  std::uint32_t length = 0;
  if (!ByteLength(data.vertices.size(), stride, &length)) return E_OUTOFMEMORY;
  const HRESULT hr = device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, data.fvf, D3DPOOL_MANAGED, buffer, nullptr);
  if (FAILED(hr)) return hr;
  const FvfLayout layout = LayoutOf(data.fvf);
  return FillBuffer(buffer, [&](void* bytes) {
    auto* out = static_cast<std::uint8_t*>(bytes);
    for (const MeshVertex& vertex : data.vertices) {
      PackVertex(vertex, layout, out);
      out += stride;
    }
  });
}

template <typename Index>
void CopyIndices(const std::vector<std::uint32_t>& indices, void* bytes) {
  auto* out = static_cast<Index*>(bytes);
  for (std::uint32_t index : indices) *out++ = static_cast<Index>(index);
}

HRESULT CreateIndices(Device* device, const MeshData& data, IndexBuffer** buffer) {
  // Up to 65536 vertices, indices 0..65535 fit in 16 bits; 65537 vertices switch to 32-bit
  // indices.
  const bool narrow = data.vertices.size() <= std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;
  std::uint32_t length = 0;
  if (!ByteLength(data.indices.size(), narrow ? sizeof(std::uint16_t) : sizeof(std::uint32_t), &length)) {
    return E_OUTOFMEMORY;
  }
  const HRESULT hr = device->CreateIndexBuffer(length, D3DUSAGE_WRITEONLY, narrow ? D3DFMT_INDEX16 : D3DFMT_INDEX32,
                                               D3DPOOL_MANAGED, buffer, nullptr);
  if (FAILED(hr)) return hr;
  return FillBuffer(buffer, [&](void* bytes) {
    if (narrow) CopyIndices<std::uint16_t>(data.indices, bytes);
    else CopyIndices<std::uint32_t>(data.indices, bytes);
  });
}

HRESULT CreateBuffers(Device* device, const MeshData& data, std::uint32_t stride, DeviceBuffers* buffers) {
  HRESULT hr = CreateVertices(device, data, stride, &buffers->vertices);
  if (FAILED(hr)) return hr;
  hr = CreateIndices(device, data, &buffers->indices);
  // A failed index buffer also drops the vertex buffer, so nothing is left half-built.
  if (FAILED(hr)) {
    buffers->vertices->Release();
    buffers->vertices = nullptr;
  }
  return hr;
}

}  // namespace

HRESULT D3DXLoadMeshFromXA(const char* path, std::uint32_t, Device* device, D3DXBuffer** adjacency,
                           D3DXBuffer** materials, D3DXBuffer** effectInstances, std::uint32_t* materialCount,
                           D3DXMesh** mesh) {
  // options is not read. Adjacency and effect instances are never produced, so asking for them is
  // refused.
  if (!path || !device || adjacency || effectInstances || !mesh) return D3DERR_INVALIDCALL;
  MeshData data;
  HRESULT hr = LoadMeshFromX(path, &data);
  if (FAILED(hr)) return hr;
  const std::uint32_t stride = LayoutOf(data.fvf).stride;
  DeviceBuffers buffers;
  hr = CreateBuffers(device, data, stride, &buffers);
  // On failure no output has been written yet; the loaded data goes out of scope with the
  // function.
  if (FAILED(hr)) return hr;
  *mesh = new DeviceMesh(device, buffers, data, stride);
  if (materials) *materials = new MaterialBuffer(data.materials);
  if (materialCount) *materialCount = static_cast<std::uint32_t>(data.materials.size());
  return S_OK;
}

}  // namespace platform::gfx
