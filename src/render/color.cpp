// Colour arithmetic and packing.
#include "render/color.h"

namespace {

std::uint32_t Channel(float x) {
  if (x >= 1.0f) return 255;
  if (x <= 0.0f) return 0;
  return static_cast<std::uint32_t>(x * 255.0f + 0.5f);
}

float Unpack(std::uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; }

}  // namespace

Color Color::FromARGB(std::uint32_t argb) {
  return {Unpack(argb, 16), Unpack(argb, 8), Unpack(argb, 0), Unpack(argb, 24)};
}

Color& Color::operator+=(const Color& o) {
  r += o.r;
  g += o.g;
  b += o.b;
  a += o.a;
  return *this;
}

Color& Color::operator-=(const Color& o) {
  r -= o.r;
  g -= o.g;
  b -= o.b;
  a -= o.a;
  return *this;
}

Color& Color::operator*=(float s) {
  r *= s;
  g *= s;
  b *= s;
  a *= s;
  return *this;
}

Color& Color::operator/=(float s) {
  r /= s;
  g /= s;
  b /= s;
  a /= s;
  return *this;
}

std::uint32_t Color::ToARGB() const { return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b); }
