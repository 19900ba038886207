// The fixed-function device's vocabulary: the numeric values of its states, formats, flags and
// primitive types (those of Direct3D 9), and the records it takes and returns.
#pragma once
#include <cstdint>

#include "platform/core/result.h"
#include "platform/window/window.h"

using D3DCOLOR = std::uint32_t;  // ARGB: alpha in bits 31-24, blue in 7-0
using D3DFORMAT = std::uint32_t;
using D3DPOOL = std::uint32_t;
using D3DPRIMITIVETYPE = std::uint32_t;
using D3DRENDERSTATETYPE = std::uint32_t;
using D3DSAMPLERSTATETYPE = std::uint32_t;
using D3DTEXTURESTAGESTATETYPE = std::uint32_t;
using D3DTRANSFORMSTATETYPE = std::uint32_t;
using D3DDEVTYPE = std::uint32_t;
using D3DLIGHTTYPE = std::uint32_t;

inline constexpr std::uint32_t D3D_SDK_VERSION = 32;
// The ordinal of the first adapter, the same kind of index that D3DCAPS9::AdapterOrdinal holds.
inline constexpr std::uint32_t D3DADAPTER_DEFAULT = 0;

// Result codes of the device beyond the common ones.
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
// Each of these codes has bit 31 set, the failure bit of the HRESULT convention.
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);

// Device types and creation flags.
inline constexpr D3DDEVTYPE D3DDEVTYPE_HAL = 1;
// D3DCAPS9::DeviceType holds one of these two values.
inline constexpr D3DDEVTYPE D3DDEVTYPE_REF = 2;
// Each creation flag is a separate bit and they combine with OR. The three vertex-processing modes
// are distinct bits, so a caller sets one of them.
inline constexpr std::uint32_t D3DCREATE_MULTITHREADED = 0x4;
inline constexpr std::uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr std::uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr std::uint32_t D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

// Formats.
inline constexpr D3DFORMAT D3DFMT_UNKNOWN = 0;
// Channels are named from the high bits down. A8R8G8B8 therefore matches the D3DCOLOR layout, and
// the X variants leave their top bits unused.
inline constexpr D3DFORMAT D3DFMT_A8R8G8B8 = 21;
inline constexpr D3DFORMAT D3DFMT_X8R8G8B8 = 22;
inline constexpr D3DFORMAT D3DFMT_R5G6B5 = 23;
inline constexpr D3DFORMAT D3DFMT_X1R5G5B5 = 24;
inline constexpr D3DFORMAT D3DFMT_A1R5G5B5 = 25;
inline constexpr D3DFORMAT D3DFMT_A4R4G4B4 = 26;
inline constexpr D3DFORMAT D3DFMT_A8 = 28;
inline constexpr D3DFORMAT D3DFMT_L8 = 50;
// The numbers are not ordered by kind (D24S8 is 75, below D16), so formats must be compared for
// equality, never by range.
inline constexpr D3DFORMAT D3DFMT_D16 = 80;
inline constexpr D3DFORMAT D3DFMT_D24S8 = 75;
// These two formats describe 16- and 32-bit index data, not pixels.
inline constexpr D3DFORMAT D3DFMT_INDEX16 = 101;
inline constexpr D3DFORMAT D3DFMT_INDEX32 = 102;

// Pools, usages, lock flags.
inline constexpr D3DPOOL D3DPOOL_DEFAULT = 0;
inline constexpr D3DPOOL D3DPOOL_MANAGED = 1;
inline constexpr D3DPOOL D3DPOOL_SYSTEMMEM = 2;
// Usage bits combine with OR; the lock flags further down form a separate bit set.
inline constexpr std::uint32_t D3DUSAGE_RENDERTARGET = 0x1;
inline constexpr std::uint32_t D3DUSAGE_DEPTHSTENCIL = 0x2;
inline constexpr std::uint32_t D3DUSAGE_WRITEONLY = 0x8;
inline constexpr std::uint32_t D3DUSAGE_DYNAMIC = 0x200;
inline constexpr std::uint32_t D3DLOCK_READONLY = 0x10;
inline constexpr std::uint32_t D3DLOCK_DISCARD = 0x2000;
inline constexpr std::uint32_t D3DLOCK_NOOVERWRITE = 0x1000;

// Resource types (surface descriptions).
inline constexpr std::uint32_t D3DRTYPE_SURFACE = 1;
inline constexpr std::uint32_t D3DRTYPE_TEXTURE = 3;

// Swap effect and presentation intervals.
inline constexpr std::uint32_t D3DSWAPEFFECT_DISCARD = 1;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_ONE = 1;
// IMMEDIATE is bit 31 on its own, not an interval count. DEFAULT is 0 and ONE is 1.
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Clear flags.
inline constexpr std::uint32_t D3DCLEAR_TARGET = 0x1;
inline constexpr std::uint32_t D3DCLEAR_ZBUFFER = 0x2;
inline constexpr std::uint32_t D3DCLEAR_STENCIL = 0x4;

// Primitive types.
inline constexpr D3DPRIMITIVETYPE D3DPT_POINTLIST = 1;
inline constexpr D3DPRIMITIVETYPE D3DPT_LINELIST = 2;
inline constexpr D3DPRIMITIVETYPE D3DPT_LINESTRIP = 3;
inline constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLELIST = 4;
inline constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLESTRIP = 5;
inline constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLEFAN = 6;

// Flexible vertex format bits. In memory: position, normal, point size, diffuse, specular,
// texture coordinates.
inline constexpr std::uint32_t D3DFVF_XYZ = 0x002;
inline constexpr std::uint32_t D3DFVF_XYZRHW = 0x004;
inline constexpr std::uint32_t D3DFVF_POSITION_MASK = 0x400E;
inline constexpr std::uint32_t D3DFVF_NORMAL = 0x010;
inline constexpr std::uint32_t D3DFVF_PSIZE = 0x020;
inline constexpr std::uint32_t D3DFVF_DIFFUSE = 0x040;
inline constexpr std::uint32_t D3DFVF_SPECULAR = 0x080;
// The texture-coordinate count sits in bits 8 to 11: (fvf & D3DFVF_TEXCOUNT_MASK) >>
// D3DFVF_TEXCOUNT_SHIFT. For D3DFVF_TEX2, 0x200 >> 8 = 2.
inline constexpr std::uint32_t D3DFVF_TEXCOUNT_MASK = 0xF00;
inline constexpr std::uint32_t D3DFVF_TEXCOUNT_SHIFT = 8;
inline constexpr std::uint32_t D3DFVF_TEX1 = 0x100;
inline constexpr std::uint32_t D3DFVF_TEX2 = 0x200;

// Transform states.
inline constexpr D3DTRANSFORMSTATETYPE D3DTS_VIEW = 2;
inline constexpr D3DTRANSFORMSTATETYPE D3DTS_PROJECTION = 3;
// WORLD lies far above VIEW and PROJECTION, so a table indexed directly by transform state needs
// at least 257 entries.
inline constexpr D3DTRANSFORMSTATETYPE D3DTS_WORLD = 256;

// Render states.
inline constexpr D3DRENDERSTATETYPE D3DRS_ZENABLE = 7;
inline constexpr D3DRENDERSTATETYPE D3DRS_FILLMODE = 8;
inline constexpr D3DRENDERSTATETYPE D3DRS_SHADEMODE = 9;
inline constexpr D3DRENDERSTATETYPE D3DRS_ZWRITEENABLE = 14;
inline constexpr D3DRENDERSTATETYPE D3DRS_ALPHATESTENABLE = 15;
inline constexpr D3DRENDERSTATETYPE D3DRS_LASTPIXEL = 16;
inline constexpr D3DRENDERSTATETYPE D3DRS_SRCBLEND = 19;
inline constexpr D3DRENDERSTATETYPE D3DRS_DESTBLEND = 20;
inline constexpr D3DRENDERSTATETYPE D3DRS_CULLMODE = 22;
inline constexpr D3DRENDERSTATETYPE D3DRS_ZFUNC = 23;
inline constexpr D3DRENDERSTATETYPE D3DRS_ALPHAREF = 24;
inline constexpr D3DRENDERSTATETYPE D3DRS_ALPHAFUNC = 25;
inline constexpr D3DRENDERSTATETYPE D3DRS_DITHERENABLE = 26;
inline constexpr D3DRENDERSTATETYPE D3DRS_ALPHABLENDENABLE = 27;
inline constexpr D3DRENDERSTATETYPE D3DRS_FOGENABLE = 28;
inline constexpr D3DRENDERSTATETYPE D3DRS_SPECULARENABLE = 29;
inline constexpr D3DRENDERSTATETYPE D3DRS_TEXTUREFACTOR = 60;
inline constexpr D3DRENDERSTATETYPE D3DRS_CLIPPING = 136;
inline constexpr D3DRENDERSTATETYPE D3DRS_LIGHTING = 137;
inline constexpr D3DRENDERSTATETYPE D3DRS_AMBIENT = 139;
inline constexpr D3DRENDERSTATETYPE D3DRS_COLORVERTEX = 141;
inline constexpr D3DRENDERSTATETYPE D3DRS_LOCALVIEWER = 142;
inline constexpr D3DRENDERSTATETYPE D3DRS_NORMALIZENORMALS = 143;
inline constexpr D3DRENDERSTATETYPE D3DRS_DIFFUSEMATERIALSOURCE = 145;
inline constexpr D3DRENDERSTATETYPE D3DRS_SPECULARMATERIALSOURCE = 146;
inline constexpr D3DRENDERSTATETYPE D3DRS_AMBIENTMATERIALSOURCE = 147;
inline constexpr D3DRENDERSTATETYPE D3DRS_EMISSIVEMATERIALSOURCE = 148;
inline constexpr D3DRENDERSTATETYPE D3DRS_BLENDOP = 171;
// Every render state declared here is below this count (the highest, BLENDOP, is 171), so it can
// bound an array indexed by D3DRENDERSTATETYPE.
inline constexpr std::uint32_t kRenderStateCount = 210;

// Render state values.
inline constexpr std::uint32_t D3DZB_FALSE = 0;
inline constexpr std::uint32_t D3DZB_TRUE = 1;
// The fill, shade, cull, blend, blend-op and compare values below all start at 1, so a zeroed
// state word matches none of them.
inline constexpr std::uint32_t D3DFILL_POINT = 1;
inline constexpr std::uint32_t D3DFILL_WIREFRAME = 2;
inline constexpr std::uint32_t D3DFILL_SOLID = 3;
inline constexpr std::uint32_t D3DSHADE_FLAT = 1;
inline constexpr std::uint32_t D3DSHADE_GOURAUD = 2;
inline constexpr std::uint32_t D3DCULL_NONE = 1;
inline constexpr std::uint32_t D3DCULL_CW = 2;
inline constexpr std::uint32_t D3DCULL_CCW = 3;
// These are factors for SRCBLEND and DESTBLEND; the BLENDOP values choose how the two weighted
// terms are combined.
inline constexpr std::uint32_t D3DBLEND_ZERO = 1;
inline constexpr std::uint32_t D3DBLEND_ONE = 2;
inline constexpr std::uint32_t D3DBLEND_SRCCOLOR = 3;
inline constexpr std::uint32_t D3DBLEND_INVSRCCOLOR = 4;
inline constexpr std::uint32_t D3DBLEND_SRCALPHA = 5;
inline constexpr std::uint32_t D3DBLEND_INVSRCALPHA = 6;
inline constexpr std::uint32_t D3DBLEND_DESTALPHA = 7;
inline constexpr std::uint32_t D3DBLEND_INVDESTALPHA = 8;
inline constexpr std::uint32_t D3DBLEND_DESTCOLOR = 9;
inline constexpr std::uint32_t D3DBLEND_INVDESTCOLOR = 10;
inline constexpr std::uint32_t D3DBLEND_SRCALPHASAT = 11;
inline constexpr std::uint32_t D3DBLENDOP_ADD = 1;
inline constexpr std::uint32_t D3DBLENDOP_SUBTRACT = 2;
inline constexpr std::uint32_t D3DBLENDOP_REVSUBTRACT = 3;
inline constexpr std::uint32_t D3DBLENDOP_MIN = 4;
inline constexpr std::uint32_t D3DBLENDOP_MAX = 5;
// Compare functions shared by ZFUNC and ALPHAFUNC.
inline constexpr std::uint32_t D3DCMP_NEVER = 1;
inline constexpr std::uint32_t D3DCMP_LESS = 2;
inline constexpr std::uint32_t D3DCMP_EQUAL = 3;
inline constexpr std::uint32_t D3DCMP_LESSEQUAL = 4;
inline constexpr std::uint32_t D3DCMP_GREATER = 5;
inline constexpr std::uint32_t D3DCMP_NOTEQUAL = 6;
inline constexpr std::uint32_t D3DCMP_GREATEREQUAL = 7;
inline constexpr std::uint32_t D3DCMP_ALWAYS = 8;
// These values tell where a material colour is taken from: 0 is the material record, and 1 and 2
// are the vertex diffuse and specular colours.
inline constexpr std::uint32_t D3DMCS_MATERIAL = 0;
inline constexpr std::uint32_t D3DMCS_COLOR1 = 1;
inline constexpr std::uint32_t D3DMCS_COLOR2 = 2;

// Sampler states and their values.
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_ADDRESSU = 1;
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_ADDRESSV = 2;
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_ADDRESSW = 3;
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_BORDERCOLOR = 4;
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_MAGFILTER = 5;
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_MINFILTER = 6;
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_MIPFILTER = 7;
inline constexpr D3DSAMPLERSTATETYPE D3DSAMP_MAXANISOTROPY = 10;
inline constexpr std::uint32_t kSamplerStateCount = 14;
// NONE is 0, so a zeroed MIPFILTER means no mip filtering.
inline constexpr std::uint32_t D3DTEXF_NONE = 0;
inline constexpr std::uint32_t D3DTEXF_POINT = 1;
inline constexpr std::uint32_t D3DTEXF_LINEAR = 2;
inline constexpr std::uint32_t D3DTEXF_ANISOTROPIC = 3;
inline constexpr std::uint32_t D3DTADDRESS_WRAP = 1;
inline constexpr std::uint32_t D3DTADDRESS_MIRROR = 2;
inline constexpr std::uint32_t D3DTADDRESS_CLAMP = 3;
inline constexpr std::uint32_t D3DTADDRESS_BORDER = 4;
inline constexpr std::uint32_t D3DTADDRESS_MIRRORONCE = 5;

// Texture stage states, arguments and operations.
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLOROP = 1;
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLORARG1 = 2;
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLORARG2 = 3;
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAOP = 4;
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAARG1 = 5;
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAARG2 = 6;
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_TEXCOORDINDEX = 11;
inline constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_TEXTURETRANSFORMFLAGS = 24;
inline constexpr std::uint32_t kTextureStageStateCount = 33;
// The low four bits choose the source and COMPLEMENT and ALPHAREPLICATE are OR'd above them.
// D3DTA_TEXTURE | D3DTA_COMPLEMENT is 0x12, and 0x12 & D3DTA_SELECTMASK gives back 2.
inline constexpr std::uint32_t D3DTA_SELECTMASK = 0xF;
inline constexpr std::uint32_t D3DTA_DIFFUSE = 0;
inline constexpr std::uint32_t D3DTA_CURRENT = 1;
inline constexpr std::uint32_t D3DTA_TEXTURE = 2;
inline constexpr std::uint32_t D3DTA_TFACTOR = 3;
inline constexpr std::uint32_t D3DTA_SPECULAR = 4;
inline constexpr std::uint32_t D3DTA_COMPLEMENT = 0x10;
inline constexpr std::uint32_t D3DTA_ALPHAREPLICATE = 0x20;
// Operation 9 is not named here.
inline constexpr std::uint32_t D3DTOP_DISABLE = 1;
inline constexpr std::uint32_t D3DTOP_SELECTARG1 = 2;
inline constexpr std::uint32_t D3DTOP_SELECTARG2 = 3;
inline constexpr std::uint32_t D3DTOP_MODULATE = 4;
inline constexpr std::uint32_t D3DTOP_MODULATE2X = 5;
inline constexpr std::uint32_t D3DTOP_MODULATE4X = 6;
inline constexpr std::uint32_t D3DTOP_ADD = 7;
inline constexpr std::uint32_t D3DTOP_ADDSIGNED = 8;
inline constexpr std::uint32_t D3DTOP_SUBTRACT = 10;

// Light types.
inline constexpr D3DLIGHTTYPE D3DLIGHT_POINT = 1;
inline constexpr D3DLIGHTTYPE D3DLIGHT_SPOT = 2;
inline constexpr D3DLIGHTTYPE D3DLIGHT_DIRECTIONAL = 3;

// Capability bits the engine reads.
inline constexpr std::uint32_t D3DCAPS2_DYNAMICTEXTURES = 0x20000000;
inline constexpr std::uint32_t D3DPTEXTURECAPS_POW2 = 0x2;
inline constexpr std::uint32_t D3DPTEXTURECAPS_ALPHA = 0x4;

struct D3DVECTOR {
  float x, y, z;
};

// One float per channel, unlike the packed 32-bit D3DCOLOR.
struct D3DCOLORVALUE {
  float r, g, b, a;
};

// Row-major 4 x 4, row vectors: v' = v * M, translation in row 4 (_41, _42, _43).
struct D3DMATRIX {
  // The names and the array share storage: m[i][j] is _(i+1)(j+1), so m[3][0] is _41, the x
  // translation.
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};

// X, Y, Width and Height are in pixels; MinZ and MaxZ are the depth range that the viewport maps
// to.
struct D3DVIEWPORT9 {
  std::uint32_t X, Y, Width, Height;
  float MinZ, MaxZ;
};

struct D3DMATERIAL9 {
  D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
  // Power is the specular exponent.
  float Power;
};

struct D3DLIGHT9 {
  D3DLIGHTTYPE Type;
  D3DCOLORVALUE Diffuse, Specular, Ambient;
  D3DVECTOR Position, Direction;
  // Theta and Phi are cone angles in radians, used by spot lights; Range and the three Attenuation
  // terms limit and fade the light with distance.
  float Range, Falloff, Attenuation0, Attenuation1, Attenuation2, Theta, Phi;
};

struct D3DRECT {
  // Signed corners, so a rectangle may start left of or above the origin.
  std::int32_t x1, y1, x2, y2;
};

struct D3DLOCKED_RECT {
  // Pitch is the byte distance between rows and may be larger than the row's pixel bytes. Step by
  // Pitch, never by Width.
  std::int32_t Pitch;
  void* pBits;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  std::uint32_t Type;
  std::uint32_t Usage;
  D3DPOOL Pool;
  std::uint32_t MultiSampleType;
  std::uint32_t MultiSampleQuality;
  std::uint32_t Width;
  std::uint32_t Height;
};

struct D3DDISPLAYMODE {
  // RefreshRate is in hertz.
  std::uint32_t Width, Height, RefreshRate;
  D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
  std::uint32_t BackBufferWidth;  // 0: the window's client width
  std::uint32_t BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  // Together with the other fields below, this describes the swap chain the device creates for
  // hDeviceWindow.
  std::uint32_t BackBufferCount;
  std::uint32_t MultiSampleType;
  std::uint32_t MultiSampleQuality;
  std::uint32_t SwapEffect;
  platform::WindowHandle hDeviceWindow;
  bool Windowed;
  bool EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  std::uint32_t Flags;
  std::uint32_t FullScreen_RefreshRateInHz;
  // This field takes one of the D3DPRESENT_INTERVAL values.
  std::uint32_t PresentationInterval;
};

// The capability words the engine reads; the rest of the classic record is not reproduced.
struct D3DCAPS9 {
  D3DDEVTYPE DeviceType;
  std::uint32_t AdapterOrdinal;
  std::uint32_t Caps;
  std::uint32_t Caps2;
  std::uint32_t Caps3;
  // This field is a bit set of the present intervals the device supports, compared against
  // PresentationInterval.
  std::uint32_t PresentationIntervals;
  std::uint32_t TextureCaps;
  std::uint32_t MaxTextureWidth;
  std::uint32_t MaxTextureHeight;
  std::uint32_t MaxActiveLights;
  std::uint32_t MaxSimultaneousTextures;
  std::uint32_t MaxPrimitiveCount;
  std::uint32_t MaxVertexIndex;
  std::uint32_t MaxStreams;
  std::uint32_t MaxStreamStride;
};
