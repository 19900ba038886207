// The presented picture, read from the OpenGL device's window.
#include "testing/presented_picture.h"

#include "platform/gfx/gl/gl_device.h"

namespace platform::gfx {

bool ReadPresentedPicture(Device* device, std::vector<std::uint32_t>& pixels, int* width, int* height) {
  auto* glDevice = dynamic_cast<GlDevice*>(device);
  if (!glDevice) return false;
  glDevice->ReadPresented(pixels, width, height);
  return true;
}

}  // namespace platform::gfx
