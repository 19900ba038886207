// The extension library's font: text drawn from a glyph atlas texture into a rectangle, left,
// right or centred, in one colour.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gfx/device.h"
#include "platform/font/font_atlas.h"

namespace platform::gfx {

class Font : public Unknown {
 public:
  Font(Device* device, std::unique_ptr<FontAtlas> atlas, Texture* texture);

  // Draws `count` bytes of the UTF-8 `text` (-1: up to its NUL) in `rect` with the DT_* `format`
  // and the ARGB `color`. Characters drawn for the first time join the atlas. Returns the height
  // drawn (see LayoutText). The sprite argument must be null.
  int DrawTextA(void* sprite, const char* text, int count, const TextRect* rect, std::uint32_t format,
                D3DCOLOR color);

  const FontAtlas& Atlas() const { return *atlas_; }

 protected:
  ~Font() override;

 private:
  bool SyncAtlas(std::string_view text);

  Device* device_;
  std::unique_ptr<FontAtlas> atlas_;
  Texture* texture_;
};

// Makes a font of the given cell height from the face named `faceName` (the system's monospace
// face when that one is not installed), with a Japanese face for the characters it lacks.
// Width, weight, mip levels, italic, character set, precision, quality and pitch are accepted
// for their meaning on the original platform; the atlas always holds upright regular faces.
HRESULT D3DXCreateFontA(Device* device, int height, std::uint32_t width, std::uint32_t weight,
                        std::uint32_t mipLevels, bool italic, std::uint32_t charSet, std::uint32_t outputPrecision,
                        std::uint32_t quality, std::uint32_t pitchAndFamily, const char* faceName, Font** font);

}  // namespace platform::gfx
