// The three vertex layouts every drawing part of the engine shares, with their format codes.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"

// Position, normal, colour, texture coordinate: 36 bytes.
struct VERTEX_3D {
  float x, y, z;
  float nx, ny, nz;
  D3DCOLOR diffuse;
  float u, v;
};
inline constexpr std::uint32_t FVF_VERTEX_3D = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Pre-transformed screen position (pixels from the top-left), colour, texture coordinate: 28 bytes.
struct VERTEX_2D {
  float x, y, z;
  float rhw;
  D3DCOLOR diffuse;
  float u, v;
};
inline constexpr std::uint32_t FVF_VERTEX_2D = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Position and line colour: 16 bytes.
struct VERTEX_LINE {
  float x, y, z;
  D3DCOLOR diffuse;
};
inline constexpr std::uint32_t FVF_VERTEX_LINE = D3DFVF_XYZ | D3DFVF_DIFFUSE;

static_assert(sizeof(VERTEX_3D) == 36 && FVF_VERTEX_3D == 0x152);
static_assert(sizeof(VERTEX_2D) == 28 && FVF_VERTEX_2D == 0x144);
static_assert(sizeof(VERTEX_LINE) == 16 && FVF_VERTEX_LINE == 0x42);
