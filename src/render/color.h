// Four-float colour that packs into the device's 32-bit ARGB.
#pragma once
#include <cstdint>

class Color {
 public:
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  constexpr explicit Color(float all) : r(all), g(all), b(all), a(all) {}
  // Each channel of a packed ARGB value divided by 255.
  static Color FromARGB(std::uint32_t argb);

  Color& operator+=(const Color& o);
  Color& operator-=(const Color& o);
  Color& operator*=(float s);
  Color& operator/=(float s);
  Color operator+(const Color& o) const { return Color(*this) += o; }
  Color operator-(const Color& o) const { return Color(*this) -= o; }
  Color operator*(float s) const { return Color(*this) *= s; }
  Color operator/(float s) const { return Color(*this) /= s; }
  Color operator-() const { return {-r, -g, -b, -a}; }
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

  // Alpha in bits 31-24, red 23-16, green 15-8, blue 7-0; each channel clamped to 0..1 (a channel
  // that is not a number counts as 0) and rounded to 0..255. Usable in constant expressions.
  constexpr std::uint32_t ToARGB() const {
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
  }

 private:
  // Written so that NaN fails the first test: converting it to an integer is undefined.
  static constexpr std::uint32_t Channel(float x) {
    if (!(x > 0.0f)) return 0;
    if (x >= 1.0f) return 255;
    return static_cast<std::uint32_t>(x * 255.0f + 0.5f);
  }
};
