// Glyph quads are pre-transformed vertices on pixel edges (half a pixel up and left of the
// pixel centres), so every glyph texel lands on exactly one screen pixel.
#include "platform/d3dx/d3dx_font.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/d3dx/overlay_state.h"
#include "platform/core/utf8.h"

namespace platform::gfx {
namespace {

struct GlyphVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

constexpr int kBatchGlyphs = 128;
constexpr int kVerticesPerGlyph = 6;

// Collects the glyph quads of laid-out lines and draws them in batches.
class GlyphBatcher : public TextLineSink {
 public:
  GlyphBatcher(Device* device, const FontAtlas& atlas, const TextRect& clip, bool clipped, D3DCOLOR color)
      : device_(device), atlas_(atlas), clip_(clip), clipped_(clipped), color_(color) {}
  ~GlyphBatcher() override { Flush(); }

  void Line(const TextLine& line) override {
    int x = line.x;
    ForEachCodePoint(line.text, [&](char32_t c) {
      if (c == U'\r') return;
      const FontAtlas::Glyph& g = atlas_.GlyphFor(c);
      Quad(x, line.y, g);
      x += g.advance;
    });
  }

 private:
  void Quad(int x, int y, const FontAtlas::Glyph& g) {
    float left = static_cast<float>(x), top = static_cast<float>(y);
    float right = left + g.width, bottom = top + g.height;
    float u0 = static_cast<float>(g.x), v0 = static_cast<float>(g.y);
    float u1 = u0 + g.width, v1 = v0 + g.height;
    if (clipped_) {
      const float cl = std::max(left, static_cast<float>(clip_.left)) - left;
      const float ct = std::max(top, static_cast<float>(clip_.top)) - top;
      const float cr = right - std::min(right, static_cast<float>(clip_.right));
      const float cb = bottom - std::min(bottom, static_cast<float>(clip_.bottom));
      left += cl, u0 += cl, top += ct, v0 += ct, right -= cr, u1 -= cr, bottom -= cb, v1 -= cb;
      if (left >= right || top >= bottom) return;
    }
    if (g.width == 0) return;
    const float su = 1.0f / atlas_.AtlasWidth(), sv = 1.0f / atlas_.AtlasHeight();
    const GlyphVertex tl{left - 0.5f, top - 0.5f, 0, 1, color_, u0 * su, v0 * sv};
    const GlyphVertex tr{right - 0.5f, top - 0.5f, 0, 1, color_, u1 * su, v0 * sv};
    const GlyphVertex bl{left - 0.5f, bottom - 0.5f, 0, 1, color_, u0 * su, v1 * sv};
    const GlyphVertex br{right - 0.5f, bottom - 0.5f, 0, 1, color_, u1 * su, v1 * sv};
    GlyphVertex* v = &vertices_[glyphs_ * kVerticesPerGlyph];
    v[0] = tl, v[1] = tr, v[2] = bl, v[3] = tr, v[4] = br, v[5] = bl;
    if (++glyphs_ == kBatchGlyphs) Flush();
  }

  void Flush() {
    if (glyphs_ == 0) return;
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<std::uint32_t>(glyphs_ * 2), vertices_, sizeof(GlyphVertex));
    glyphs_ = 0;
  }

  Device* device_;
  const FontAtlas& atlas_;
  TextRect clip_;
  bool clipped_;
  D3DCOLOR color_;
  int glyphs_ = 0;
  GlyphVertex vertices_[kBatchGlyphs * kVerticesPerGlyph];
};

// Copies the atlas into level 0 of a texture of the atlas's size.
bool CopyAtlas(const FontAtlas& atlas, Texture* texture) {
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(atlas.AtlasWidth()) * 4;
  for (int row = 0; row < atlas.AtlasHeight(); ++row) {
    std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::ptrdiff_t>(row) * locked.Pitch,
                &atlas.Pixels()[static_cast<std::size_t>(row) * atlas.AtlasWidth()], rowBytes);
  }
  texture->UnlockRect(0);
  return true;
}

// A new texture holding the atlas; null when the device refuses.
Texture* UploadAtlas(Device* device, const FontAtlas& atlas) {
  Texture* texture = nullptr;
  if (FAILED(device->CreateTexture(atlas.AtlasWidth(), atlas.AtlasHeight(), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                   &texture, nullptr))) {
    return nullptr;
  }
  if (CopyAtlas(atlas, texture)) return texture;
  texture->Release();
  return nullptr;
}

}  // namespace

Font::Font(Device* device, std::unique_ptr<FontAtlas> atlas, Texture* texture)
    : device_(device), atlas_(std::move(atlas)), texture_(texture) {
  device_->AddRef();
}

Font::~Font() {
  texture_->Release();
  device_->Release();
}

// Only text with characters the atlas has not seen touches the texture: a taller atlas needs a
// new texture, otherwise the old one is refilled.
bool Font::SyncAtlas(std::string_view text) {
  if (!atlas_->AddGlyphs(text)) return true;
  D3DSURFACE_DESC desc{};
  texture_->GetLevelDesc(0, &desc);
  if (static_cast<int>(desc.Height) == atlas_->AtlasHeight()) return CopyAtlas(*atlas_, texture_);
  Texture* grown = UploadAtlas(device_, *atlas_);
  if (!grown) return false;
  texture_->Release();
  texture_ = grown;
  return true;
}

int Font::DrawTextA(void*, const char* text, int count, const TextRect* rect, std::uint32_t format, D3DCOLOR color) {
  if (!text || !rect) return 0;
  std::string_view view(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
  // A count is in bytes: one that ends inside a character drops it rather than drawing half.
  if (count >= 0) view = view.substr(0, Utf8CutLength(view));
  if (!SyncAtlas(view)) return 0;
  OverlayState state(device_, texture_);
  GlyphBatcher batcher(device_, *atlas_, *rect, !(format & DT_NOCLIP), color);
  return LayoutText(view, *rect, format, *atlas_, batcher);
}

HRESULT D3DXCreateFontA(Device* device, int height, std::uint32_t, std::uint32_t, std::uint32_t, bool, std::uint32_t,
                        std::uint32_t, std::uint32_t, std::uint32_t, const char* faceName, Font** font) {
  if (!device || !font || !faceName) return D3DERR_INVALIDCALL;
  *font = nullptr;
  std::unique_ptr<FontAtlas> atlas = FontAtlas::Create(faceName, height < 0 ? -height : height);
  if (!atlas) return E_FAIL;
  Texture* texture = UploadAtlas(device, *atlas);
  if (!texture) return E_OUTOFMEMORY;
  *font = new Font(device, std::move(atlas), texture);
  return S_OK;
}

}  // namespace platform::gfx
