// Keeping copies of draws and of the textures they sample (each texture once per frame), as the
// OpenGL device's draw observer.
#include "testing/frame_capture.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_formats.h"

namespace platform::gfx {
namespace {

// Reads every level through a read-only lock, dropping the row padding.
CapturedTexture CopyTexture(Texture* texture) {
  // The format is read from level 0 and used for every level. When the format is unknown, its
  // bytes per pixel is 0, and every level is kept with its size but no bytes; a level whose lock
  // fails is kept the same way.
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
    // Rows are stored tightly packed and copied one at a time because the lock's pitch can exceed
    // a row: width 3 at 4 bytes gives 12-byte rows even if the pitch is 16.
    const std::size_t row = static_cast<std::size_t>(desc.Width) * bytesPerPixel;
    level.bytes.resize(row * desc.Height);
    for (std::uint32_t y = 0; y < desc.Height; ++y) {
      std::memcpy(level.bytes.data() + y * row, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch, row);
    }
    texture->UnlockRect(i);
  }
  return copy;
}

// A null texture gives -1. Textures are matched by their pointer, so each texture is copied only
// on its first draw in the frame and later draws reuse that index.
int TextureIndex(CapturedFrame& frame, Texture* texture) {
  if (!texture) return -1;
  for (std::size_t i = 0; i < frame.textures.size(); ++i) {
    if (frame.textures[i].source == texture) return static_cast<int>(i);
  }
  frame.textures.push_back(CopyTexture(texture));
  return static_cast<int>(frame.textures.size() - 1);
}

// A width of 4 reads 32-bit indices and any other width reads 16-bit ones; memcpy keeps the reads
// free of alignment requirements.
std::uint32_t IndexAt(const ObservedDraw& draw, std::uint32_t i) {
  const std::uint8_t* at = draw.indices + static_cast<std::size_t>(i) * draw.indexWidth;
  if (draw.indexWidth == 4) {
    std::uint32_t index;
    std::memcpy(&index, at, sizeof index);
    return index;
  }
  std::uint16_t index;
  std::memcpy(&index, at, sizeof index);
  return index;
}

// Without an index pointer the list is empty. The base vertex is added in 64 bits and the sum is
// cut back to 32 bits, so index 5 with base -2 gives 3.
std::vector<std::uint32_t> IndexList(const ObservedDraw& draw) {
  std::vector<std::uint32_t> list(draw.indices ? draw.indexCount : 0);
  for (std::uint32_t i = 0; i < list.size(); ++i) {
    list[i] = static_cast<std::uint32_t>(static_cast<std::int64_t>(IndexAt(draw, i)) + draw.baseVertex);
  }
  return list;
}

class FrameCapture final : public DrawObserver {
 public:
  explicit FrameCapture(CapturedFrame* frame) : frame_(frame) {}

  // Draws into other targets are only counted; back-buffer draws with a stride of 0 are dropped
  // without a count.
  void Drawn(const ObservedDraw& observed) override {
    if (!observed.intoBackBuffer) {
      ++frame_->otherTargetDraws;
      return;
    }
    if (observed.stride == 0) return;
    std::vector<std::uint32_t> indices = IndexList(observed);
    // A nonzero vertex count, or a draw without indices, keeps the given count. Otherwise the
    // highest index plus one is used: indices {0, 2, 1} copy 3 vertices.
    const std::uint32_t vertexCount =
        observed.vertexCount || indices.empty() ? observed.vertexCount : *std::max_element(indices.begin(), indices.end()) + 1;
    CapturedDraw& draw = frame_->draws.emplace_back();
    draw.type = observed.type;
    draw.stride = observed.stride;
    draw.vertices.assign(observed.vertices, observed.vertices + static_cast<std::size_t>(vertexCount) * observed.stride);
    draw.indices = std::move(indices);
    draw.texture = TextureIndex(*frame_, observed.texture);
    // The state is copied by value, so later state changes do not alter this draw.
    draw.state = *observed.state;
  }

  // A clear after the first draw is only counted. Before any draw, each clear of the target
  // records its colour, so the last such clear wins.
  void Cleared(std::uint32_t flags, D3DCOLOR color) override {
    if (!frame_->draws.empty()) {
      ++frame_->laterClears;
    } else if (flags & D3DCLEAR_TARGET) {
      frame_->clearColour = color;
    }
  }

 private:
  CapturedFrame* frame_;
};

}  // namespace

// A device that is not the OpenGL device gives false and changes nothing. A null frame stops
// capturing; otherwise the frame is emptied and sized to the back buffer before the new capture
// starts.
bool CaptureDraws(Device* device, CapturedFrame* frame) {
  auto* glDevice = dynamic_cast<GlDevice*>(device);
  if (!glDevice) return false;
  std::unique_ptr<FrameCapture> capture;
  if (frame) {
    *frame = CapturedFrame{};
    frame->width = static_cast<std::uint32_t>(glDevice->BackBufferWidth());
    frame->height = static_cast<std::uint32_t>(glDevice->BackBufferHeight());
    // The capture is handed to the device below and lives there until the next call replaces it.
    capture = std::make_unique<FrameCapture>(frame);
  }
  // The observer set here is the capture started by the call before, if any.
  delete glDevice->ObserveDraws(capture.release());
  return true;
}

}  // namespace platform::gfx
