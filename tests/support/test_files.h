// Small fixtures written by the tests themselves into one scratch directory per test binary.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_files {

// Created on first use and removed when the test binary exits.
inline std::filesystem::path ScratchDir() {
  // Because the directory name carries the process id, two test binaries running at once get
  // separate directories; the static is built on the first call only.
  struct Scratch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarkvane_fixtures_" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(dir); }
    // The error_code overload keeps a removal failure at program exit from throwing.
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  };
  static const Scratch scratch;
  return scratch.dir;
}

// The parent directories are created first, so a name such as "a/b.png" works; an existing file is
// overwritten, and the full path is returned.
inline std::string Write(const std::string& name, const void* data, std::size_t size) {
  const std::filesystem::path path = ScratchDir() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

inline std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  return Write(name, bytes.data(), bytes.size());
}

inline std::string Write(const std::string& name, std::string_view text) { return Write(name, text.data(), text.size()); }

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
inline std::vector<std::uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_files
