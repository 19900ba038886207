// A captured frame drawn again with plain OpenGL on a context of its own on a hidden window, as a
// program written for that one picture would draw it: every vertex and index in one buffer sent
// once, every texture sent once, consecutive draws that share all their state merged into one,
// and before each draw only the state that differs from the draw before it, all worked out
// before the first frame. What the benchmarks hold the device's frames against.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "testing/frame_capture.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/window/window.h"

namespace platform::gfx {

struct GlContext;

class GlReferenceFrame {
 public:
  GlReferenceFrame() = default;
  GlReferenceFrame(const GlReferenceFrame&) = delete;
  GlReferenceFrame& operator=(const GlReferenceFrame&) = delete;
  ~GlReferenceFrame();

  // A context on `window` (hidden, of the frame's size, kept by the caller) with the frame's
  // buffers and textures sent; no reference to `frame` is kept. False, with the reason in
  // `error`, when the context cannot be made, the window has another size, or the frame holds
  // what this drawer does not draw: draws into texture targets, clears between draws, lit
  // draws under different lights or views, more than one viewport, a texture sampled in two
  // ways or in a format OpenGL is not given.
  bool Init(WindowHandle window, const CapturedFrame& frame, std::string* error);
  // Clears as the frame was cleared and makes its draws, not yet shown.
  void Draw();
  // What Draw drew, as 0xAARRGGBB, top row first.
  std::vector<std::uint32_t> ReadPixels();
  // Waits until all drawing is done, after showing the picture when `present`.
  void Finish(bool present);
  // OpenGL draw calls per frame.
  int DrawCalls() const { return static_cast<int>(steps_.size()); }

 private:
  struct Step {
    std::vector<const CapturedDraw*> draws;  // consecutive captured draws drawn as this one (Init only)
    std::uint32_t mode = 0;  // OpenGL's primitive
    int count = 0;
    int firstVertex = 0;
    std::uintptr_t indexOffset = 0;
    bool indexed = false;
    FvfLayout layout;
    std::uint32_t stride = 0;
    int texture = -1;
    DeviceState state;
    D3DMATRIX projection{};
    D3DMATRIX modelview{};
    bool lighting = false;
    std::uint32_t tracking = 0;  // the material colour following vertex colours, 0 for none
    // What differs from the step before (the first step's is the last one's: frames repeat).
    std::uint32_t changed = 0;
    bool arraysChanged = false;
    bool lightingChanged = false;
    bool trackingChanged = false;
    bool textureChanged = false;
    bool sendLights = false;  // the first lit step of a frame
  };

  // The state groups whose values differ between two consecutive steps.
  static std::uint32_t ChangedGroups(const Step& step, const Step& before);
  bool Build(const CapturedFrame& frame, std::string* error);
  bool SendTextures(const CapturedFrame& frame, std::string* error);
  void SendBuffers();
  // Sends what differs from the step before and draws; with `everything`, sends the step's
  // whole state and draws nothing.
  void RunStep(const Step& step, bool everything);

  GlContext* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::uint32_t clearColour_ = 0;
  bool clearNeedsDepthWrites_ = false;  // the last draw leaves depth writes off
  std::vector<Step> steps_;
  std::vector<unsigned> textures_;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
};

}  // namespace platform::gfx
