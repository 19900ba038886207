// The recording device's names for the device's values: the ones that take a state's context
// or combine, and what stands for a value without a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/d3d9_names.h"

namespace recording {
namespace {

// RenderStateValue reads a value through its state. SRCBLEND, ALPHAFUNC and BLENDOP take names
// from their own tables. A value with no name in its state's table (CULLMODE 9) and a plainly
// numeric state (ALPHAREF 128) print in decimal. TEXTUREFACTOR, a colour, prints as eight hex
// digits. An unknown state or transform (999, 257) keeps its number.
TEST(D3D9Names, ValuesReadByTheirStateAndUnknownOnesKeepTheirNumber) {
  const struct Case {
    std::string got, want;
  } cases[] = {
      {RenderStateName(D3DRS_ZWRITEENABLE), "ZWRITEENABLE"},
      {RenderStateName(999), "999"},
      {RenderStateValue(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), "SRCALPHA"},
      {RenderStateValue(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), "GREATEREQUAL"},
      {RenderStateValue(D3DRS_BLENDOP, D3DBLENDOP_REVSUBTRACT), "REVSUBTRACT"},
      {RenderStateValue(D3DRS_CULLMODE, 9), "9"},
      {RenderStateValue(D3DRS_ALPHAREF, 128), "128"},
      {RenderStateValue(D3DRS_TEXTUREFACTOR, 0xFF102030u), "0xFF102030"},
      {SamplerStateValue(D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR), "MIRROR"},
      {SamplerStateValue(D3DSAMP_MIPFILTER, D3DTEXF_NONE), "NONE"},
      {TextureStageStateValue(D3DTSS_ALPHAOP, D3DTOP_SELECTARG2), "SELECTARG2"},
      {TextureStageStateValue(D3DTSS_COLORARG1, D3DTA_TFACTOR | D3DTA_COMPLEMENT), "TFACTOR|COMPLEMENT"},
      {TextureStageStateValue(D3DTSS_COLORARG2, D3DTA_TEXTURE | 0x40), "TEXTURE|0x00000040"},
      {TextureStageStateValue(D3DTSS_TEXCOORDINDEX, 1), "1"},
      {TransformName(17), "TEXTURE1"},
      {TransformName(257), "257"},
      {PrimitiveName(D3DPT_LINESTRIP), "LINESTRIP"},
      {FormatName(D3DFMT_INDEX32), "INDEX32"},
  };
  // Each case is checked on its own, so a failure shows both the string produced and the one
  // expected.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Named bits are joined with "|" in the function's own order, not the caller's: DYNAMIC|WRITEONLY
// comes out WRITEONLY|DYNAMIC. Bits without a name follow as one 0x%08X group, and zero alone
// prints "0".
TEST(D3D9Names, BitSetsJoinTheirNamesAndKeepTheBitsWithout) {
  const struct Case {
    std::string got, want;
  } cases[] = {
      {FvfNames(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1), "XYZ|NORMAL|DIFFUSE|TEX1"},
      {FvfNames(D3DFVF_XYZRHW | D3DFVF_SPECULAR | D3DFVF_TEX2), "XYZRHW|SPECULAR|TEX2"},
      {FvfNames(0x6 | D3DFVF_NORMAL), "NORMAL|0x00000006"},  // a position this device has no name for
      {FvfNames(D3DFVF_XYZ | 0x1000), "XYZ|0x00001000"},
      {FvfNames(0), "0"},
      {UsageNames(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY), "WRITEONLY|DYNAMIC"},
      {LockNames(0), "0"},
      {ClearNames(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL), "TARGET|ZBUFFER|STENCIL"},
      {CreateFlagNames(D3DCREATE_MULTITHREADED | D3DCREATE_HARDWARE_VERTEXPROCESSING),
       "MULTITHREADED|HARDWARE_VERTEXPROCESSING"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(D3D9Names, StatesListAsNameAndValue) {
  // The zero-initialised array stands for the device's state, indexed by render state, so any
  // state not set here reads 0.
  std::array<std::uint32_t, kRenderStateCount> render{};
  render[D3DRS_DESTBLEND] = D3DBLEND_INVSRCALPHA;
  // RenderStates lists only the states asked for, in the order given, as NAME=VALUE. Each value is
  // named as RenderStateValue would name it, which is why the unset LIGHTING shows 0.
  EXPECT_EQ(RenderStates(render, {D3DRS_DESTBLEND, D3DRS_LIGHTING}),
            (std::vector<std::string>{"DESTBLEND=INVSRCALPHA", "LIGHTING=0"}));
}

}  // namespace
}  // namespace recording
