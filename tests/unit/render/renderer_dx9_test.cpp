// The Direct3D 9 back-end on a recording device: creation attempts and their warning, the
// presentation parameters, the initial states, the frame protocol and the double Uninit.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "debug/debug_manager.h"
#include "render/render_system.h"
#include "render/device/renderer_dx9.h"
#include "render/opengl/renderer_opengl.h"
#include "support/box_recorder.h"
#include "support/recording_manager.h"
#include "testing/d3d9_names.h"

using recording::RecordingDirect3D;
using Lines = std::vector<std::string>;

namespace {

// The caption and the text of the box expected when the first device creation fails.
constexpr const char* kWarningCaption = "注意";
constexpr const char* kWarningText = "処理速度を下げます";

// Reads the Direct3D object's own log, where CreateDevice is recorded, not the device's log.
Lines CreateDeviceCalls() {
  Lines calls;
  for (const std::string& line : *RecordingDirect3D::log) {
    if (line.rfind("CreateDevice", 0) == 0) calls.push_back(line);
  }
  return calls;
}

}  // namespace

using RendererDX9Test = RecordingManagerTest;

// Creation tries hardware processing, then software processing, then the reference rasteriser;
// failing holds the attempt numbers that fail, counting from 1.
TEST_F(RendererDX9Test, CreationAttemptsWarnOnlyAfterTheFirstFails) {
  const std::string first = "CreateDevice(0,HAL,MULTITHREADED|HARDWARE_VERTEXPROCESSING)";
  const std::string second = "CreateDevice(0,HAL,SOFTWARE_VERTEXPROCESSING)";
  const std::string third = "CreateDevice(0,REF,SOFTWARE_VERTEXPROCESSING)";
  struct Case {
    std::set<int> failing;
    Lines attempts;
    int boxes;
    bool device;
  } cases[] = {
      {{}, {first}, 0, true},
      {{1}, {first, second}, 1, true},
      {{1, 2}, {first, second, third}, 1, true},
      {{1, 2, 3}, {first, second, third}, 1, false},
  };
  for (const Case& c : cases) {
    // The recorder is installed and configured before StartManager, because the manager's start
    // creates the device.
    RecordingDirect3D::Install();
    RecordingDirect3D::config.failingAttempts = c.failing;
    const BoxRecorder boxes;
    StartManager();
    EXPECT_EQ(CreateDeviceCalls(), c.attempts);
    // The box appears once, after the first attempt fails, and not again after later failures.
    EXPECT_EQ(boxes.Count(kWarningCaption, kWarningText), c.boxes);
    EXPECT_EQ(GetDeviceDX9() != nullptr, c.device);
    EXPECT_EQ(Manager::GetRenderer()->BeginDraw(), c.device) << "no device: no frame";
    if (c.device) Manager::GetRenderer()->EndDraw();
    Manager::Get()->Draw();  // harmless without a device
    // Each case stops the manager so the next one creates its device anew.
    StopManager();
  }
}

// Case 0 makes Direct3D unavailable and case 1 makes the display-mode query fail; either one stops
// before any CreateDevice call.
TEST_F(RendererDX9Test, NoDeviceSystemOrDisplayModeMeansNoDeviceAndNoBox) {
  for (int failure = 0; failure < 2; ++failure) {
    RecordingDirect3D::Install();
    RecordingDirect3D::config.unavailable = failure == 0;
    RecordingDirect3D::config.displayModeFails = failure == 1;
    const BoxRecorder boxes;
    StartManager();
    // Only the renderer is under test: the input devices report their own missing window.
    EXPECT_EQ(boxes.Count(kWarningCaption, kWarningText), 0);
    EXPECT_TRUE(CreateDeviceCalls().empty());
    EXPECT_EQ(GetDeviceDX9(), nullptr);
    EXPECT_FALSE(Manager::GetRenderer()->BeginDraw());
    StopManager();
  }
}

TEST_F(RendererDX9Test, PresentsA1280x720BackBufferWithDepth) {
  StartManager();
  // The presentation parameters from the last CreateDevice call.
  const D3DPRESENT_PARAMETERS& p = RecordingDirect3D::lastParams;
  EXPECT_EQ(p.BackBufferWidth, 1280u);
  EXPECT_EQ(p.BackBufferHeight, 720u);
  EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);  // the display mode's
  EXPECT_EQ(p.BackBufferCount, 1u);
  EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_TRUE(p.Windowed);
  EXPECT_TRUE(p.EnableAutoDepthStencil);
  EXPECT_EQ(p.AutoDepthStencilFormat, D3DFMT_D16);
  EXPECT_EQ(p.PresentationInterval, D3DPRESENT_INTERVAL_DEFAULT);
  EXPECT_EQ(p.hDeviceWindow, nullptr);
}

TEST_F(RendererDX9Test, InitSetsTheEngineStates) {
  StartManager();
  const platform::gfx::DeviceState& state = device_->state;
  // Alpha blending uses source alpha over inverse source alpha; the alpha test is off, yet its
  // reference of 128 and its comparison are still set.
  EXPECT_EQ(
      recording::RenderStates(state.render, {D3DRS_CULLMODE, D3DRS_FILLMODE, D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,
                                             D3DRS_DESTBLEND, D3DRS_ALPHATESTENABLE, D3DRS_ALPHAREF, D3DRS_ALPHAFUNC}),
      (Lines{"CULLMODE=CCW", "FILLMODE=SOLID", "ALPHABLENDENABLE=1", "SRCBLEND=SRCALPHA", "DESTBLEND=INVSRCALPHA",
             "ALPHATESTENABLE=0", "ALPHAREF=128", "ALPHAFUNC=GREATEREQUAL"}));
  // Sampler 0 filters linearly, mirrors in U and wraps in V.
  EXPECT_EQ(recording::SamplerStates(state.sampler[0],
                                     {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV}),
            (Lines{"MINFILTER=LINEAR", "MAGFILTER=LINEAR", "ADDRESSU=MIRROR", "ADDRESSV=WRAP"}));
  // Stage 0 multiplies the texture by the diffuse colour, for colour and for alpha alike.
  EXPECT_EQ(recording::TextureStageStates(state.stage[0], {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                                           D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2}),
            (Lines{"COLOROP=MODULATE", "COLORARG1=TEXTURE", "COLORARG2=DIFFUSE", "ALPHAOP=MODULATE",
                   "ALPHAARG1=TEXTURE", "ALPHAARG2=DIFFUSE"}));
}

TEST_F(RendererDX9Test, EachFrameClearsToGreyThenBeginsEndsAndPresents) {
  StartManager();
  log_->clear();
  Manager::Get()->Draw();
  // Between begin and end the overlay text draws; the frame's own calls frame it.
  ASSERT_GE(log_->size(), 4u);
  // Both target and depth are cleared, to grey, depth 1 and stencil 0, before the scene begins.
  EXPECT_EQ(Lines(log_->begin(), log_->begin() + 2), (Lines{"Clear(0,TARGET|ZBUFFER,0x00C0C0C0,1,0)", "BeginScene()"}));
  EXPECT_EQ(Lines(log_->end() - 2, log_->end()), (Lines{"EndScene()", "Present()"}));

  // A scene that cannot begin is neither drawn nor ended, but still presented.
  device_->failing.insert("BeginScene");
  log_->clear();
  Manager::Get()->Draw();
  EXPECT_EQ(*log_, (Lines{"Clear(0,TARGET|ZBUFFER,0x00C0C0C0,1,0)", "BeginScene()", "Present()"}));
}

// Two Uninit calls release the device once and the Direct3D object once, and leave no device
// behind.
TEST_F(RendererDX9Test, UninitTwiceReleasesEachInterfaceOnce) {
  StartManagerWithoutScene();  // the play scene's meshes let go of their device references first
  CDebugManager::ReleaseAll();  // and so do the debug facilities
  log_->clear();
  Renderer* renderer = Manager::GetRenderer();
  renderer->Uninit();
  renderer->Uninit();
  // In the device log, "Release()" is the device's own release line.
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "Release()"), 1);
  EXPECT_EQ(std::count(RecordingDirect3D::log->begin(), RecordingDirect3D::log->end(), "Direct3D.Release()"), 1);
  EXPECT_EQ(GetDeviceDX9(), nullptr);
  StopManager();  // the manager's own teardown calls it twice more
  // The count stays at 1 through the manager's two further Uninit calls.
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "Release()"), 1);
}

// Before the manager starts, all three accessors give null; afterwards they pass through to the
// render system, and after it stops the renderer is null again.
TEST_F(RendererDX9Test, ManagerAccessorsFollowTheRenderSystem) {
  EXPECT_EQ(Manager::GetRenderer(), nullptr);
  EXPECT_EQ(Manager::GetRendererKind(), nullptr);
  EXPECT_EQ(GetDeviceDX9(), nullptr);
  StartManager();
  EXPECT_EQ(Manager::GetRenderer(), Manager::Get()->GetRenderSystem()->GetRenderer());
  // The manager runs here with kind 0.
  EXPECT_EQ(*Manager::GetRendererKind(), 0);
  EXPECT_EQ(GetDeviceDX9(), device_);
  StopManager();
  EXPECT_EQ(Manager::GetRenderer(), nullptr);
}

// Create only records the kind; the renderer exists only after CreateRenderer. Both DX9 kinds give
// a RendererDX9, the OpenGL kind gives a RendererOpenGL, and 3 and kNoRenderer give neither.
TEST(RenderSystem, CreatesTheRendererOfItsKind) {
  struct Case {
    RendererKind kind;
    bool direct3d, opengl;
  } cases[] = {{kRendererDX9, true, false},
               {kRendererDX9Unserved, true, false},
               {kRendererOpenGL, false, true},
               {3, false, false},
               {kNoRenderer, false, false}};
  for (const Case& c : cases) {
    RenderSystem* system = RenderSystem::Create(c.kind);
    EXPECT_EQ(system->GetRenderer(), nullptr) << "nothing before CreateRenderer";
    system->CreateRenderer();
    EXPECT_EQ(*system->GetKind(), c.kind);
    EXPECT_EQ(dynamic_cast<RendererDX9*>(system->GetRenderer()) != nullptr, c.direct3d) << c.kind;
    EXPECT_EQ(dynamic_cast<RendererOpenGL*>(system->GetRenderer()) != nullptr, c.opengl) << c.kind;
    system->Release();  // uninitialises a renderer that was never initialised
    // After Release the system holds no renderer.
    EXPECT_EQ(system->GetRenderer(), nullptr);
    delete system;
  }
}
