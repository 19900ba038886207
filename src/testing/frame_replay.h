// A captured frame drawn again through the device interface, on a device of any kind: the same
// draws with the same bytes under the same states, so devices of different kinds can be held
// against each other on one picture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/gfx/device.h"
#include "testing/frame_capture.h"

namespace platform::gfx {

class FrameReplay {
 public:
  static constexpr std::size_t kAllDraws = std::numeric_limits<std::size_t>::max();

  FrameReplay() = default;
  FrameReplay(const FrameReplay&) = delete;
  FrameReplay& operator=(const FrameReplay&) = delete;
  ~FrameReplay();

  // Makes on `device` a vertex buffer (and an index buffer) per draw and a texture per captured
  // texture, filled from the frame's bytes; called once. The replay holds a reference to the
  // device; the frame is kept by the caller while the replay lasts. False, with the reason in
  // `error`, when the device has another size than the frame, refuses a resource, the frame
  // clears between its draws (those clears are not kept) or a draw reads beyond what the frame
  // holds.
  bool Init(Device* device, const CapturedFrame& frame, std::string* error);
  // Clears as the frame was cleared and makes its first `drawCount` draws, each under its whole
  // state, not yet shown. False, naming the draw, when the device refuses one, and before a
  // successful Init.
  bool Draw(std::string* error, std::size_t drawCount = kAllDraws);
  // The back buffer as 0xAARRGGBB, top row first; empty when it cannot be read.
  std::vector<std::uint32_t> ReadPixels();

 private:
  struct DrawBuffers {
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
  };

  bool MakeBuffers(std::string* error);
  bool MakeTextures(std::string* error);
  // Sets what differs from `before`, everything when it is null.
  void ApplyState(const DeviceState& state, const DeviceState* before);
  HRESULT DrawOne(std::size_t index);

  Device* device_ = nullptr;
  const CapturedFrame* frame_ = nullptr;
  std::vector<DrawBuffers> buffers_;
  std::vector<Texture*> textures_;
  bool ready_ = false;
};

}  // namespace platform::gfx
