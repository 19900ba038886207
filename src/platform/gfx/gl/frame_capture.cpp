// Keeping copies of draws and of the textures they sample (each texture once per frame).
#include "platform/gfx/gl/frame_capture.h"

#include <cstring>

#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_formats.h"

namespace platform::gfx {
namespace {

// Reads every level through a read-only lock, dropping the row padding.
CapturedTexture CopyTexture(Texture* texture) {
  // The format is taken from level 0. A level whose format has no known size, or whose lock fails,
  // keeps its width and height but no bytes.
  CapturedTexture copy;
  copy.source = texture;
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  copy.format = desc.Format;
  const GlTextureFormat* format = FindTextureFormat(desc.Format);
  const std::uint32_t bytesPerPixel = format ? format->bytesPerPixel : 0;
  for (std::uint32_t i = 0; i < texture->GetLevelCount(); ++i) {
    texture->GetLevelDesc(i, &desc);
    CapturedTexture::Level& level = copy.levels.emplace_back();
    level.width = desc.Width;
    level.height = desc.Height;
    D3DLOCKED_RECT locked{};
    if (bytesPerPixel == 0 || FAILED(texture->LockRect(i, &locked, nullptr, D3DLOCK_READONLY))) continue;
    // Rows are packed tightly: a level 64 pixels wide at 4 bytes per pixel with a pitch of 512
    // gives 256-byte rows, taken 512 bytes apart from the lock.
    const std::size_t row = static_cast<std::size_t>(desc.Width) * bytesPerPixel;
    level.bytes.resize(row * desc.Height);
    for (std::uint32_t y = 0; y < desc.Height; ++y) {
      std::memcpy(level.bytes.data() + y * row, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch, row);
    }
    texture->UnlockRect(i);
  }
  return copy;
}

// Null gives -1. Textures are matched by pointer, so the contents kept are those at the first
// captured draw of the frame that samples the texture.
int TextureIndex(CapturedFrame& frame, Texture* texture) {
  if (!texture) return -1;
  for (std::size_t i = 0; i < frame.textures.size(); ++i) {
    if (frame.textures[i].source == texture) return static_cast<int>(i);
  }
  frame.textures.push_back(CopyTexture(texture));
  return static_cast<int>(frame.textures.size() - 1);
}

}  // namespace

// False for a device that is not the OpenGL one. A given frame is emptied and sized to the back
// buffer first, and a null frame is passed on to the device as is.
bool CaptureDraws(Device* device, CapturedFrame* frame) {
  auto* glDevice = dynamic_cast<GlDevice*>(device);
  if (!glDevice) return false;
  if (frame) {
    *frame = CapturedFrame{};
    frame->width = static_cast<std::uint32_t>(glDevice->BackBufferWidth());
    frame->height = static_cast<std::uint32_t>(glDevice->BackBufferHeight());
  }
  glDevice->CaptureDraws(frame);
  return true;
}

CapturedDraw& AddCapturedDraw(CapturedFrame& frame, D3DPRIMITIVETYPE type, const DeviceState& state,
                              Texture* texture, const std::uint8_t* vertices, std::uint32_t vertexCount,
                              std::uint32_t stride) {
  CapturedDraw& draw = frame.draws.emplace_back();
  draw.type = type;
  draw.stride = stride;
  // The caller must supply vertexCount times stride readable bytes. The returned reference points
  // into frame.draws and is meant for use before the next draw is added.
  draw.vertices.assign(vertices, vertices + static_cast<std::size_t>(vertexCount) * stride);
  draw.texture = TextureIndex(frame, texture);
  draw.state = state;
  return draw;
}

}  // namespace platform::gfx
