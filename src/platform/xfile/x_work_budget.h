// How much reading one .x file may do, in proportion to the bytes it holds: compression and
// references can make a few bytes stand for millions of objects, vertices and faces, and a file
// must not cost more time and memory than its size accounts for.
#pragma once
#include <cstddef>
#include <string>

namespace platform::gfx {

class XWorkBudget {
 public:
  // Exporters' text and binary files read about one token per four bytes, and MSZIP packs them
  // some five times over: 32 per stored byte leaves a model a wide margin and a bomb none.
  static constexpr std::size_t kItemsPerFileByte = 32;
  // Twice the tokens the largest file read, 64 MiB, holds in an exporter's spelling.
  static constexpr std::size_t kMaxItems = std::size_t{32} << 20;

  explicit XWorkBudget(std::size_t fileBytes);

  // Counts n more items of work (a token read, or a number or object a placement reads again);
  // false, counting nothing, once that would pass what the file's bytes allow.
  [[nodiscard]] bool Spend(std::size_t n);
  // Why the file is refused once Spend has said no.
  std::string Exhausted() const;

 private:
  std::size_t fileBytes_;
  std::size_t limit_;
  std::size_t spent_ = 0;
};

}  // namespace platform::gfx
