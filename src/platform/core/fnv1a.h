// 64-bit FNV-1a: the checksum of session files, the hash behind scene state digests and the key
// of repeated message boxes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

class Fnv1a {
 public:
  void Add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * kPrime;
  }
  template <typename T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001B3ull;
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace platform
