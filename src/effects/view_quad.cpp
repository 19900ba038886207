// The shared quad: buffer creation with its failure box, the fixed vertex parts, the texture load
// and the unlit strip draw.
#include "effects/view_quad.h"

#include "debug/log_file.h"
#include "platform/d3dx/d3dx_texture.h"
#include "platform/window/message_box.h"
#include "platform/fs/split_path.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_layouts.h"
#include "video/video_texture.h"

namespace view_quad {

// Passes the code through unchanged, so a caller can wrap a step and still return or test its
// result, as Init does with MakeVertex and then LoadTexture.
HRESULT Reported(HRESULT hr) {
  if (FAILED(hr)) DebugMessageBox("ErrorCode : 0x%x", static_cast<unsigned>(hr));
  return hr;
}

// A missing device counts as a failure just like a refused creation, so both end in the same box
// and E_FAIL.
HRESULT CreateBuffer(platform::gfx::VertexBuffer** buffer, const char* makeVertexText) {
  platform::gfx::Device* device = GetDeviceDX9();
  // Four vertices times the vertex size: exactly what Fill later locks and writes, and what Draw
  // reads as one two-triangle strip.
  constexpr std::uint32_t kBytes = kVertices * sizeof(VERTEX_3D);
  if (device && SUCCEEDED(device->CreateVertexBuffer(kBytes, D3DUSAGE_WRITEONLY, FVF_VERTEX_3D, D3DPOOL_MANAGED,
                                                     buffer, nullptr))) {
    return S_OK;
  }
  *buffer = nullptr;
  platform::MessageBox(makeVertexText, "vertex buffer ERROR!!", platform::MB_OK);
  return E_FAIL;
}

// The strip order TL, TR, BL, BR makes triangles (TL, TR, BL) and (TR, BL, BR), which together
// cover the rectangle.
void WritePositions(VERTEX_3D* quad, float left, float right, float top, float bottom, float z) {
  const float corners[kVertices][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  for (int v = 0; v < kVertices; ++v) {
    quad[v].x = corners[v][0];
    quad[v].y = corners[v][1];
    quad[v].z = z;
  }
}

void WriteTexCoords(VERTEX_3D* quad) {
  // (0,0) at the top-left and (1,1) at the bottom-right put the texture's top row along the top
  // edge, unflipped.
  const float uv[kVertices][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int v = 0; v < kVertices; ++v) {
    quad[v].u = uv[v][0];
    quad[v].v = uv[v][1];
  }
}

void WriteColors(VERTEX_3D* quad) {
  for (int v = 0; v < kVertices; ++v) quad[v].diffuse = 0xFFFFFFFF;
}

// Draw turns lighting off, so these normals do not shade the quad in that draw.
void WriteNormals(VERTEX_3D* quad) {
  for (int v = 0; v < kVertices; ++v) {
    quad[v].nx = 1.0f;
    quad[v].ny = 1.0f;
    quad[v].nz = 1.0f;
  }
}

namespace {

// A video file plays into the texture, as the Direct3D 9 texture loader does it.
HRESULT LoadImageOrVideo(platform::gfx::Device* device, const char* path, platform::gfx::Texture** texture) {
  // Only the ".avi" extension takes the video path; every other path goes to the D3DX file loader.
  if (platform::SplitPath(path).ext == ".avi") return LoadVideoTexture(path, texture, device);
  return platform::gfx::D3DXCreateTextureFromFileA(device, path, texture);
}

}  // namespace

HRESULT LoadTexture(const char* path, platform::gfx::Texture** texture) {
  platform::gfx::Device* device = GetDeviceDX9();
  if (device && SUCCEEDED(LoadImageOrVideo(device, path, texture))) return S_OK;
  *texture = nullptr;
  platform::MessageBox("テクスチャファイルの読み込みに失敗しました!", "TEXTURE LOAD ERROR!!",
                       platform::MB_OK | platform::MB_ICONWARNING);
  return E_FAIL;
}

// Two primitives of a triangle strip consume the four vertices written by Fill. A null texture is
// still set on stage 0.
void Draw(platform::gfx::VertexBuffer* buffer, platform::gfx::Texture* texture, const Matrix& world) {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device) return;
  device->SetRenderState(D3DRS_LIGHTING, 0);
  if (buffer) {
    device->SetStreamSource(0, buffer, 0, sizeof(VERTEX_3D));
    device->SetFVF(FVF_VERTEX_3D);
    const D3DMATRIX transform = world.ToDevice();
    device->SetTransform(D3DTS_WORLD, &transform);
    device->SetTexture(0, texture);
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  }
  device->SetRenderState(D3DRS_LIGHTING, 1);
}

}  // namespace view_quad
