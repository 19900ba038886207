// Generated programs over the fixed-function states the device accepts: each state gives a key
// whose program compiles and links on an OpenGL 3.3 core and an OpenGL ES 3.0 context; each state
// no program draws is refused with its reason, and a draw under it is refused and logged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "platform/core/log.h"
#include "platform/gfx/gl/shader/gl_shader_program.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_program_build.h"
#include "render/vertex_layouts.h"

namespace {

using platform::gfx::DeviceState;
using platform::gfx::FvfLayout;
using platform::gfx::GlProfile;
using platform::gfx::GlShaderKey;

// One accepted state: a name for messages, the vertex format whose layout feeds the key, whether
// texturing is on, and the change applied to the default state.
struct Variant {
  const char* name;
  std::uint32_t fvf;
  bool texturing;
  std::function<void(DeviceState&)> change;
};

// Every case starts from the same Reset state and changes only what it names.
DeviceState DefaultState() {
  DeviceState state;
  state.Reset(64, 64, true);
  return state;
}

// This starts from DefaultLight and sets range, constant attenuation and spot cone, so one helper
// serves directional, point and spot lights. It then enables that slot.
void Light(DeviceState& s, std::uint32_t index, D3DLIGHTTYPE type) {
  s.lights[index] = platform::gfx::DefaultLight();
  s.lights[index].Type = type;
  s.lights[index].Range = 100.0f;
  s.lights[index].Attenuation0 = 1.0f;
  s.lights[index].Theta = 0.5f;
  s.lights[index].Phi = 1.0f;
  s.lights[index].Falloff = 1.0f;
  s.lightEnabled[index] = true;
}

// Only stage 0 is written, and the alpha op receives the same two arguments as the colour op,
// including any modifier flags.
void Stage(DeviceState& s, std::uint32_t colorOp, std::uint32_t arg1, std::uint32_t arg2, std::uint32_t alphaOp) {
  s.stage[0][D3DTSS_COLOROP] = colorOp;
  s.stage[0][D3DTSS_COLORARG1] = arg1;
  s.stage[0][D3DTSS_COLORARG2] = arg2;
  s.stage[0][D3DTSS_ALPHAOP] = alphaOp;
  s.stage[0][D3DTSS_ALPHAARG1] = arg1;
  s.stage[0][D3DTSS_ALPHAARG2] = arg2;
}

// Position, normal, diffuse colour and one texture coordinate set, so these variants can be both
// lit and textured.
constexpr std::uint32_t kLit = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The fixed list is followed by one variant per texture operation and one per alpha compare
// function.
std::vector<Variant> AcceptedStates() {
  std::vector<Variant> v = {
      {"the engine's 3D vertex, lit by one directional light", FVF_VERTEX_3D, true,
       [](DeviceState& s) { Light(s, 0, D3DLIGHT_DIRECTIONAL); }},
      {"the engine's 2D vertex", FVF_VERTEX_2D, true, [](DeviceState&) {}},
      {"lines without lighting", FVF_VERTEX_LINE, false, [](DeviceState& s) { s.render[D3DRS_LIGHTING] = 0; }},
      {"position only, lit without lights", D3DFVF_XYZ, false, [](DeviceState&) {}},
      {"position and specular colour", D3DFVF_XYZ | D3DFVF_SPECULAR, false,
       [](DeviceState& s) { s.render[D3DRS_LIGHTING] = 0; s.render[D3DRS_SPECULARENABLE] = 1; }},
      {"three-component texture coordinates", D3DFVF_XYZ | D3DFVF_TEX1 | (1u << 16), true,
       [](DeviceState& s) { s.render[D3DRS_LIGHTING] = 0; }},
      {"point, spot and directional lights with specular", kLit, true,
       [](DeviceState& s) {
         // Lights of all three types go in non-adjacent slots 0, 3 and 7, with specular and
         // normalisation on and the local viewer off.
         Light(s, 0, D3DLIGHT_POINT);
         Light(s, 3, D3DLIGHT_SPOT);
         Light(s, 7, D3DLIGHT_DIRECTIONAL);
         s.render[D3DRS_SPECULARENABLE] = 1;
         s.render[D3DRS_NORMALIZENORMALS] = 1;
         s.render[D3DRS_LOCALVIEWER] = 0;
       }},
      {"every material colour from the vertex", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, false,
       [](DeviceState& s) {
         Light(s, 1, D3DLIGHT_POINT);
         // Ambient comes from the diffuse colour, and emissive and specular from the specular
         // colour. The variant's format carries both colours.
         s.render[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_COLOR1;
         s.render[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_COLOR2;
         s.render[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
         s.render[D3DRS_SPECULARENABLE] = 1;
       }},
      {"colour vertex off", kLit, true, [](DeviceState& s) { s.render[D3DRS_COLORVERTEX] = 0; }},
      {"flat shading", FVF_VERTEX_3D, true, [](DeviceState& s) { s.render[D3DRS_SHADEMODE] = D3DSHADE_FLAT; }},
      {"wireframe fill", FVF_VERTEX_3D, true, [](DeviceState& s) { s.render[D3DRS_FILLMODE] = D3DFILL_WIREFRAME; }},
      {"complemented and alpha-replicated arguments", FVF_VERTEX_2D, true,
       [](DeviceState& s) {
         Stage(s, D3DTOP_MODULATE, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE,
               D3DTOP_MODULATE);
       }},
      {"texture factor", FVF_VERTEX_2D, true,
       [](DeviceState& s) { Stage(s, D3DTOP_ADD, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SUBTRACT); }},
      {"alpha operation disabled", FVF_VERTEX_2D, true,
       [](DeviceState& s) { s.stage[0][D3DTSS_ALPHAOP] = D3DTOP_DISABLE; }},
      {"colour operation disabled", FVF_VERTEX_2D, true,
       [](DeviceState& s) { s.stage[0][D3DTSS_COLOROP] = D3DTOP_DISABLE; }},
  };
  // Every one of these is named "texture operation", so a failure is told apart by the key
  // description printed with it.
  for (std::uint32_t op : {D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTOP_MODULATE, D3DTOP_MODULATE2X,
                           D3DTOP_MODULATE4X, D3DTOP_ADD, D3DTOP_ADDSIGNED, D3DTOP_SUBTRACT}) {
    v.push_back({"texture operation", FVF_VERTEX_2D, true,
                 [op](DeviceState& s) { Stage(s, op, D3DTA_TEXTURE, D3DTA_DIFFUSE, op); }});
  }
  // The loop depends on the compare functions from NEVER to ALWAYS being consecutive values, and
  // each one becomes its own variant.
  for (std::uint32_t function = D3DCMP_NEVER; function <= D3DCMP_ALWAYS; ++function) {
    v.push_back({"alpha test", FVF_VERTEX_2D, true, [function](DeviceState& s) {
                   s.render[D3DRS_ALPHATESTENABLE] = 1;
                   s.render[D3DRS_ALPHAFUNC] = function;
                 }});
  }
  return v;
}

// esOnly marks a state refused only on ES; the core profile must accept it.
struct Refusal {
  const char* name;
  bool esOnly;
  std::function<void(DeviceState&)> change;
};

const std::vector<Refusal>& RefusedStates() {
  static const std::vector<Refusal> refusals = {
      {"fog", false, [](DeviceState& s) { s.render[D3DRS_FOGENABLE] = 1; }},
      {"second texture coordinate set", false, [](DeviceState& s) { s.stage[0][D3DTSS_TEXCOORDINDEX] = 1; }},
      {"texture coordinate transform", false, [](DeviceState& s) { s.stage[0][D3DTSS_TEXTURETRANSFORMFLAGS] = 2; }},
      {"second texture stage", false, [](DeviceState& s) { s.stage[1][D3DTSS_COLOROP] = D3DTOP_MODULATE; }},
      {"blend operation", false, [](DeviceState& s) { s.stage[0][D3DTSS_COLOROP] = 12; }},
      {"specular argument", false, [](DeviceState& s) { s.stage[0][D3DTSS_COLORARG2] = D3DTA_SPECULAR; }},
      {"unknown light type", false, [](DeviceState& s) { Light(s, 2, 9); }},
      {"unknown alpha function", false, [](DeviceState& s) {
         s.render[D3DRS_ALPHATESTENABLE] = 1;
         s.render[D3DRS_ALPHAFUNC] = 12;
       }},
      {"flat wireframe on ES", true, [](DeviceState& s) {
         s.render[D3DRS_FILLMODE] = D3DFILL_WIREFRAME;
         s.render[D3DRS_SHADEMODE] = D3DSHADE_FLAT;
       }},
  };
  return refusals;
}

// Each test runs once per profile, with a context created for that profile on a 64 x 64 window.
class ShaderKeys : public ::testing::TestWithParam<GlProfile> {
 protected:
  void SetUp() override {
    context_ = platform::gfx::CreateGlContext(gltest::TestWindow(64, 64), platform::gfx::GlAcceleration::kAny,
                                              GetParam());
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override { platform::gfx::DestroyGlContext(context_); }

  bool Es() const { return GetParam() == GlProfile::kEs; }

  platform::gfx::GlContext* context_ = nullptr;
};

TEST_P(ShaderKeys, EveryAcceptedStateBuildsAProgram) {
  std::vector<GlShaderKey> keys;
  for (const Variant& variant : AcceptedStates()) {
    DeviceState state = DefaultState();
    variant.change(state);
    const FvfLayout layout = platform::gfx::LayoutOf(variant.fvf);
    GlShaderKey key;
    // A null return means a key was made; otherwise the string gives the reason. Es() is passed so
    // ES-only refusals apply.
    const char* refusal = platform::gfx::MakeShaderKey(state, layout, variant.texturing, Es(), &key);
    ASSERT_EQ(refusal, nullptr) << variant.name << ": " << refusal;
    platform::gfx::GlShaderProgram program;
    std::string log;
    // Each program is destroyed right after it builds, and only its key is kept for the
    // distinctness count below.
    EXPECT_TRUE(program.Build(key, GetParam(), &log)) << variant.name << " (" << DescribeShaderKey(key) << "): " << log;
    program.Destroy();
    keys.push_back(key);
  }
  // The table's states give programs of their own, not one program for all.
  std::size_t distinct = 0;
  // A key counts only at its first occurrence, found by comparing it with every earlier key.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) seen = keys[j] == keys[i];
    if (!seen) ++distinct;
  }
  // The bound uses integer division: with 40 keys it is 40 * 3 / 4 = 30, so at least 31 must
  // differ.
  EXPECT_GT(distinct, keys.size() * 3 / 4);
}

TEST_P(ShaderKeys, StatesNoProgramDrawsAreRefusedWithTheirReason) {
  for (const Refusal& refusal : RefusedStates()) {
    DeviceState state = DefaultState();
    refusal.change(state);
    GlShaderKey key;
    const char* reason = platform::gfx::MakeShaderKey(state, platform::gfx::LayoutOf(FVF_VERTEX_3D), true, Es(), &key);
    // An ES-only refusal must give no reason on the core profile, and the loop then skips the
    // checks below.
    if (refusal.esOnly && !Es()) {
      EXPECT_EQ(reason, nullptr) << refusal.name;
      continue;
    }
    ASSERT_NE(reason, nullptr) << refusal.name;
    // The reason must run to more than 8 characters, so an empty or token string fails.
    EXPECT_GT(std::string(reason).size(), 8u) << refusal.name;
  }
}

// A shader that does not compile, or a pair that does not link, gives no program and says why.
TEST_P(ShaderKeys, AProgramThatDoesNotBuildSaysWhy) {
  // ES shaders need the version line and a default float precision; the core profile needs only
  // the version.
  const std::string header = Es() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const std::string vertex = header + "in vec4 a;\nout vec4 v;\nvoid main() { v = a; gl_Position = a; }\n";
  const std::string fragment = header + "in vec4 v;\nout vec4 c;\nvoid main() { c = v; }\n";
  struct Case {
    std::string vertex, fragment, said;
  };
  // In order: an undeclared name fails the vertex compile, and assigning an int to a vec4 fails
  // the fragment compile. In the third case each shader compiles, but the vec4 output meets a vec3
  // input, so only linking fails.
  const Case cases[] = {
      {header + "void main() { gl_Position = undeclared; }\n", fragment, "vertex shader: "},
      {vertex, header + "out vec4 c;\nvoid main() { c = 1; }\n", "fragment shader: "},
      {vertex, header + "in vec3 v;\nout vec4 c;\nvoid main() { c = vec4(v, 1.0); }\n", "link: "},
  };
  for (const Case& c : cases) {
    std::string log;
    EXPECT_EQ(platform::gfx::BuildGlProgram(c.vertex, c.fragment, &log), 0u);
    // rfind at position 0 returns 0 only when the log starts with the stage prefix. The size check
    // then demands some text after that prefix.
    EXPECT_EQ(log.rfind(c.said, 0), 0u) << log;
    EXPECT_GT(log.size(), c.said.size() + 4) << log;
  }
  std::string log;
  // The well-formed pair must build, which shows that the failures above come from their
  // deliberate errors and not from the header.
  const GLuint program = platform::gfx::BuildGlProgram(vertex, fragment, &log);
  EXPECT_NE(program, 0u) << log;
  glDeleteProgram(program);
}

// A profile whose name is "OpenGL ES 3.0" is named Es; any other is named Core.
INSTANTIATE_TEST_SUITE_P(Profiles, ShaderKeys, ::testing::Values(GlProfile::kCore, GlProfile::kEs),
                         [](const auto& info) { return std::string(platform::gfx::GlProfileName(info.param)) ==
                                                               "OpenGL ES 3.0" ? "Es" : "Core"; });

// This gathers every line the sink receives. It is never cleared, so it holds lines from the whole
// run.
std::vector<std::string> gLogged;

void KeepLine(const char* line) { gLogged.emplace_back(line); }

// Through the device: a draw under fog is refused and logged once, and the next draw without it
// is drawn.
TEST(ShaderDeviceRefusals, ARefusedDrawLeavesTheTargetAndIsLoggedOnce) {
  // The core kind is chosen only around CreateDevice and then set back to fixed, so this device is
  // the shader kind while later choices see fixed.
  platform::gfx::ChooseDeviceKind(platform::gfx::DeviceKind::kCore);
  platform::gfx::Device* device = gltest::CreateDevice(gltest::TestWindow(64, 64));
  platform::gfx::ChooseDeviceKind(platform::gfx::DeviceKind::kFixed);
  ASSERT_NE(device, nullptr);
  // The previous sink is kept so it can be restored before the device is released.
  const auto previous = platform::SetLogSink(KeepLine);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device->SetFVF(FVF_VERTEX_2D);
  device->SetRenderState(D3DRS_FOGENABLE, 1);
  device->BeginScene();
  // Both identical quads are drawn under fog, yet the refusal line is expected only once.
  gltest::Quad(device, 8, 8, 56, 56, 0.5f, 0xFFFF0000);
  gltest::Quad(device, 8, 8, 56, 56, 0.5f, 0xFFFF0000);
  device->EndScene();
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels = gltest::ReadTarget(device, &width, &height);
  // Pixel (32, 32) lies inside the quad from 8 to 56. It must still be the cleared black, because
  // the refused draws changed nothing.
  EXPECT_TRUE(gltest::Near(pixels[32 * 64 + 32], 0x000000, 0)) << std::hex << pixels[32 * 64 + 32];
  device->SetRenderState(D3DRS_FOGENABLE, 0);
  device->BeginScene();
  gltest::Quad(device, 8, 8, 56, 56, 0.5f, 0xFFFF0000);
  device->EndScene();
  pixels = gltest::ReadTarget(device, &width, &height);
  // With fog off the same quad draws red, so the refusal applies per draw and does not persist.
  EXPECT_TRUE(gltest::Near(pixels[32 * 64 + 32], 0xFF0000, 0)) << std::hex << pixels[32 * 64 + 32];
  platform::SetLogSink(previous);
  device->Release();
  int refusals = 0;
  // Only exact matches of the refusal line are counted; any other logged line is ignored.
  for (const std::string& line : gLogged) refusals += line == "gl device: draw refused: fog is not supported";
  EXPECT_EQ(refusals, 1);
}

}  // namespace
