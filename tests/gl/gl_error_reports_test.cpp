// In debug and sanitizer builds the OpenGL device reports OpenGL errors through the platform
// log, naming the device operation after whose work it found them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "platform/core/log.h"
#include "platform/gl/gl_api.h"

namespace {

#ifdef TARKVANE_GL_CHECKS
std::vector<std::string> gLines;

void Capture(const char* line) { gLines.emplace_back(line); }

TEST(GlErrorReports, NameTheOperation) {
  platform::gfx::Device* device = gltest::CreateDevice(gltest::TestWindow(64, 64));
  ASSERT_NE(device, nullptr);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);  // the device's context is current
  gLines.clear();
  const platform::LogSink previous = platform::SetLogSink(Capture);
  glEnable(0x1234);  // no such capability: GL_INVALID_ENUM
  device->BeginScene();
  device->EndScene();
  platform::SetLogSink(previous);
  EXPECT_EQ(gLines, std::vector<std::string>{"gl device: error 0x0500 in BeginScene"});
  EXPECT_EQ(device->Release(), 0u);
}
#else
TEST(GlErrorReports, NameTheOperation) { GTEST_SKIP() << "OpenGL errors are checked in debug and sanitizer builds"; }
#endif

}  // namespace
