// Rewriting primitives for ES: each primitive's vertices in the device's order, then emitted as
// a triangle, its edges or its corners.
#include "platform/gfx/gl/shader/es_primitives.h"

namespace platform::gfx {
namespace {

struct Emitter {
  std::uint32_t fill;
  bool flat;
  std::vector<std::uint32_t>* out;

  // A triangle whose provoking vertex is `a`, wound a, b, c.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (fill == D3DFILL_POINT) {
      out->insert(out->end(), {a, b, c});
    } else if (fill == D3DFILL_WIREFRAME) {
      out->insert(out->end(), {a, b, b, c, c, a});
    } else if (flat) {
      out->insert(out->end(), {b, c, a});  // the same winding, the first vertex last
    } else {
      out->insert(out->end(), {a, b, c});
    }
  }

  void Line(std::uint32_t a, std::uint32_t b) {
    if (flat) {
      out->insert(out->end(), {b, a});
    } else {
      out->insert(out->end(), {a, b});
    }
  }
};

D3DPRIMITIVETYPE ListType(D3DPRIMITIVETYPE type, std::uint32_t fill) {
  if (type == D3DPT_POINTLIST) return D3DPT_POINTLIST;
  if (type == D3DPT_LINELIST || type == D3DPT_LINESTRIP) return D3DPT_LINELIST;
  if (fill == D3DFILL_POINT) return D3DPT_POINTLIST;
  return fill == D3DFILL_WIREFRAME ? D3DPT_LINELIST : D3DPT_TRIANGLELIST;
}

}  // namespace

bool NeedsEsRewrite(std::uint32_t fillMode, std::uint32_t shadeMode) {
  return fillMode == D3DFILL_POINT || fillMode == D3DFILL_WIREFRAME || shadeMode == D3DSHADE_FLAT;
}

D3DPRIMITIVETYPE RewriteForEs(D3DPRIMITIVETYPE type, std::uint32_t fillMode, std::uint32_t shadeMode,
                              const std::uint32_t* vertices, std::uint32_t count, std::vector<std::uint32_t>* out) {
  out->clear();
  Emitter emit{fillMode, shadeMode == D3DSHADE_FLAT, out};
  const std::uint32_t* v = vertices;
  switch (type) {
    case D3DPT_POINTLIST: out->assign(v, v + count); break;
    case D3DPT_LINELIST:
      for (std::uint32_t i = 0; i + 1 < count; i += 2) emit.Line(v[i], v[i + 1]);
      break;
    case D3DPT_LINESTRIP:
      for (std::uint32_t i = 0; i + 1 < count; ++i) emit.Line(v[i], v[i + 1]);
      break;
    case D3DPT_TRIANGLELIST:
      for (std::uint32_t i = 0; i + 2 < count; i += 3) emit.Triangle(v[i], v[i + 1], v[i + 2]);
      break;
    case D3DPT_TRIANGLESTRIP:
      // Every other triangle of a strip is wound the other way round.
      for (std::uint32_t i = 0; i + 2 < count; ++i) {
        if (i % 2 == 0) {
          emit.Triangle(v[i], v[i + 1], v[i + 2]);
        } else {
          emit.Triangle(v[i], v[i + 2], v[i + 1]);
        }
      }
      break;
    default:  // a fan: each triangle's provoking vertex is its second
      for (std::uint32_t i = 1; i + 1 < count; ++i) emit.Triangle(v[i], v[i + 1], v[0]);
      break;
  }
  return ListType(type, fillMode);
}

}  // namespace platform::gfx
