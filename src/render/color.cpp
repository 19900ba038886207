// Colour arithmetic and packing.
#include "render/color.h"

namespace {

// shift selects the byte: 24 for alpha, 16 red, 8 green, 0 blue. A byte of 0x80 yields 128 / 255,
// about 0.502.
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

// s is not checked: dividing by zero gives infinities or NaN per float rules, which ToARGB turns
// into 255 or 0.
Color& Color::operator/=(float s) {
  r /= s;
  g /= s;
  b /= s;
  a /= s;
  return *this;
}
