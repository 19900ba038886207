// What the shader device does per draw: a state's program is built at its first draw and never
// again, a draw under unchanged state switches no program and sends no uniform, a world-matrix
// change sends only the matrices it moves, and each program keeps what it was last sent.
#include <gtest/gtest.h>

#include "gl/gl_fixture.h"
#include "platform/gfx/device_kind.h"
#include "platform/gfx/gl/gl_device.h"
#include "render/vertex_layouts.h"

namespace {

using platform::gfx::GlPipelineCounters;

class ShaderPipelineWork : public ::testing::TestWithParam<platform::gfx::DeviceKind> {
 protected:
  void SetUp() override {
    platform::gfx::ChooseDeviceKind(GetParam());
    device_ = gltest::CreateDevice(gltest::TestWindow(64, 64));
    platform::gfx::ChooseDeviceKind(platform::gfx::DeviceKind::kFixed);
    ASSERT_NE(device_, nullptr);
    gl_ = dynamic_cast<platform::gfx::GlDevice*>(device_);
    ASSERT_NE(gl_, nullptr);
    D3DLIGHT9 light = platform::gfx::DefaultLight();
    device_->SetLight(0, &light);
    device_->LightEnable(0, true);
    device_->SetFVF(FVF_VERTEX_3D);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  void TearDown() override {
    if (device_) device_->Release();
  }

  // What one lit triangle's draw did.
  GlPipelineCounters Draw() {
    static constexpr VERTEX_3D kTriangle[3] = {{-1, -1, 0.5f, 0, 0, -1, 0xFFFF0000, 0, 0},
                                               {0, 1, 0.5f, 0, 0, -1, 0xFF00FF00, 0, 0},
                                               {1, -1, 0.5f, 0, 0, -1, 0xFF0000FF, 0, 0}};
    gl_->ResetPipelineCounters();
    EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kTriangle, sizeof(VERTEX_3D)), S_OK);
    return gl_->PipelineCounters();
  }

  platform::gfx::Device* device_ = nullptr;
  platform::gfx::GlDevice* gl_ = nullptr;
};

TEST_P(ShaderPipelineWork, BuildsOnceAndSendsOnlyWhatChanged) {
  device_->BeginScene();
  GlPipelineCounters first = Draw();
  EXPECT_EQ(first.programsCompiled, 1);
  EXPECT_EQ(first.programSwitches, 1);
  EXPECT_GT(first.uniformUploads, 3);  // matrices, lights and material

  GlPipelineCounters again = Draw();
  EXPECT_EQ(again.programsCompiled, 0);
  EXPECT_EQ(again.programSwitches, 0);
  EXPECT_EQ(again.uniformUploads, 0);

  D3DMATRIX moved = platform::gfx::IdentityMatrix();
  moved._41 = 0.25f;
  device_->SetTransform(D3DTS_WORLD, &moved);
  GlPipelineCounters afterMove = Draw();
  EXPECT_EQ(afterMove.programsCompiled, 0);
  EXPECT_EQ(afterMove.uniformUploads, 3);  // clip, world-view and normal matrices

  device_->SetRenderState(D3DRS_LIGHTING, 0);
  GlPipelineCounters unlit = Draw();
  EXPECT_EQ(unlit.programsCompiled, 1);
  EXPECT_EQ(unlit.programSwitches, 1);
  EXPECT_EQ(unlit.uniformUploads, 1);  // the clip matrix alone

  // Back to the lit program: it still holds everything it was sent.
  device_->SetRenderState(D3DRS_LIGHTING, 1);
  GlPipelineCounters litAgain = Draw();
  EXPECT_EQ(litAgain.programsCompiled, 0);
  EXPECT_EQ(litAgain.programSwitches, 1);
  EXPECT_EQ(litAgain.uniformUploads, 0);
  device_->EndScene();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShaderPipelineWork,
                         ::testing::Values(platform::gfx::DeviceKind::kCore, platform::gfx::DeviceKind::kEs),
                         [](const auto& info) { return std::string(platform::gfx::DeviceKindName(info.param)); });

}  // namespace
