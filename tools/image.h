// A floating-point RGB picture with an opacity plane, and its JPEG and PNG output through
// SDL2_image, and TGA output.
#pragma once
#include <string>
#include <vector>

namespace gen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb MixRgb(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }
// An 8-bit colour given as 0..255 components.
inline Rgb Rgb8(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

class Image {
 public:
  Image(int width, int height)
      : width_(width), height_(height), pixels_(width * height), alpha_(width * height, 1.0f) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb& At(int x, int y) { return pixels_[y * width_ + x]; }
  const Rgb& At(int x, int y) const { return pixels_[y * width_ + x]; }
  // Opacity in [0, 1]; 1 everywhere unless set. Only PNG output keeps it.
  float& Alpha(int x, int y) { return alpha_[y * width_ + x]; }
  float Alpha(int x, int y) const { return alpha_[y * width_ + x]; }

  // Sets every pixel from f(u, v), u and v being the pixel centre in [0, 1), v = 0 at the top.
  template <class F>
  void Fill(F f) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) At(x, y) = f((x + 0.5f) / width_, (y + 0.5f) / height_);
    }
  }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
  std::vector<float> alpha_;
};

// Writes the picture (components clamped to [0, 1]) as a baseline JPEG; false on failure
// with the reason on standard error.
bool SaveJpg(const Image& image, const std::string& path, int quality);

// Writes the picture and its opacity as an 8-bit RGBA PNG (the OpenGL texture path reads no other
// PNG kind); false on failure with the reason on standard error.
bool SavePng(const Image& image, const std::string& path);

// Writes the picture as an uncompressed 32-bit TGA, fully opaque, bottom row first (origin at the
// lower left), so the first stored row is v = 1 of the picture: an OBJ file's v = 0.
bool SaveTga(const Image& image, const std::string& path);

}  // namespace gen
