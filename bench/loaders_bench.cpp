// Asset loading: the engine's image loader on a 2048 x 2048 PNG and JPEG beside the same decode
// done by the library alone (from memory, no mip chain), and the largest sample .x model.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "platform/xfile/x_mesh.h"

namespace {

// Side of both test pictures: 2048 x 2048 x 3 = 12,582,912 bytes of RGB.
constexpr int kSide = 2048;

// A picture with gradients and fine detail, so neither format compresses it to nothing.
std::vector<std::uint8_t> TestPicture() {
  // Row-major RGB, three bytes per pixel.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kSide) * kSide * 3);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Linear congruential step; the unsigned multiply wraps modulo 2^32, and the fixed seed
      // makes the picture identical on every run.
      noise = noise * 1664525u + 1013904223u;
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kSide + x) * 3];
      // The gradient steps every 8 pixels, and noise >> 29 adds 0 to 7 to it; the cast wraps the
      // sum modulo 256.
      p[0] = static_cast<std::uint8_t>(x / 8 + (noise >> 29));
      // Bits 28 to 30 of the noise, again 0 to 7, on a vertical gradient.
      p[1] = static_cast<std::uint8_t>(y / 8 + (noise >> 28 & 7));
      // The low byte of x ^ y gives detail that changes from pixel to pixel.
      p[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
    }
  }
  return rgb;
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kSide;
  image.height = kSide;
  image.format = PNG_FORMAT_RGB;
  // Row stride 0 lets libpng compute the stride from width and format; it returns nonzero on
  // success.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool WriteJpeg(const std::string& path, const std::vector<std::uint8_t>& rgb) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = kSide;
  info.image_height = kSide;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space must be set before this call.
  jpeg_set_defaults(&info);
  // Quality 90; TRUE forces baseline-compatible quantisation tables.
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // JSAMPROW is non-const, hence the cast; the compressor only reads the row. next_scanline
    // advances by one per call, so the loop ends after kSide rows.
    JSAMPROW row = const_cast<std::uint8_t*>(&rgb[static_cast<std::size_t>(info.next_scanline) * kSide * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffered writes can fail only at close, so fclose's result decides success.
  return std::fclose(file) == 0;
}

// The two picture files, written once per process.
const std::string& PicturePath(const char* extension) {
  // Each static is built once per process, on the first call.
  static const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarkvane_bench_pictures";
  static const std::string png = (dir / "picture.png").string();
  static const std::string jpg = (dir / "picture.jpg").string();
  // Runs once. Both files come from the same picture, and && skips the JPEG if the PNG fails.
  static const bool written = [] {
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> rgb = TestPicture();
    return WritePng(png, rgb) && WriteJpeg(jpg, rgb);
  }();
  static const std::string none;
  // On failure every caller gets an empty path, which the benchmarks test or which yields no
  // bytes.
  if (!written) return none;
  // Any extension other than "png" gets the JPEG path.
  return std::string(extension) == "png" ? png : jpg;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the whole file; a file that will not open gives an empty vector.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_LoadImageFile(benchmark::State& state, const char* extension) {
  // The first call in the process writes the pictures, outside the timed loop.
  const std::string& path = PicturePath(extension);
  for (auto _ : state) {
    platform::gfx::Image image;
    // A fresh Image each iteration, so the timing includes the loader's allocations.
    if (path.empty() || FAILED(platform::gfx::LoadImageFile(path.c_str(), &image))) {
      state.SkipWithError("the picture could not be written or loaded");
      return;
    }
    benchmark::DoNotOptimize(image.levels.data());
  }
}
BENCHMARK_CAPTURE(BM_LoadImageFile, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadImageFile, jpg, "jpg")->Unit(benchmark::kMillisecond);

void BM_LibpngDecode(benchmark::State& state) {
  // The file is read into memory once. Without a picture the bytes are empty, and begin_read
  // fails, which skips the benchmark.
  const std::vector<std::uint8_t> bytes = FileBytes(PicturePath("png"));
  // Four bytes per pixel, for the BGRA output asked for below.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
      state.SkipWithError("libpng refused the picture");
      return;
    }
    // begin_read fills format from the file header; it is overwritten afterwards so that
    // finish_read converts to BGRA.
    image.format = PNG_FORMAT_BGRA;
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond);

void BM_LibjpegDecode(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = FileBytes(PicturePath("jpg"));
  // Three bytes per pixel: the three-component JPEG decodes to RGB by default.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 3);
  for (auto _ : state) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      // The row address follows output_scanline, which advances by one per read.
      JSAMPROW row = &pixels[static_cast<std::size_t>(info.output_scanline) * info.output_width * 3];
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_LibjpegDecode)->Unit(benchmark::kMillisecond);

// The largest sample model, from the repository root.
void BM_LoadMeshFromX(benchmark::State& state) {
  for (auto _ : state) {
    platform::gfx::MeshData mesh;
    // Relative path, so the working directory must be the repository root; the model is parsed
    // again each iteration.
    if (FAILED(platform::gfx::LoadMeshFromX("data/MODEL/octupas.x", &mesh))) {
      state.SkipWithError("no sample model (run from the repository root)");
      return;
    }
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
}
BENCHMARK(BM_LoadMeshFromX)->Unit(benchmark::kMillisecond);

}  // namespace
