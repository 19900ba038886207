// The object type codes the grid records in its cells and tests each tick.
#pragma once
#include <cstdint>

inline constexpr std::int32_t kCellEmpty = 0;
// The fixed object: it is never tested itself, only counted as a taken neighbour.
inline constexpr std::int32_t kTypeImmortal = 1;
// Blocks: tested for a squeeze and for a line-up.
inline constexpr std::int32_t kTypeShell = 2;
// Tested for a squeeze only; none of the sample game's objects carries it.
inline constexpr std::int32_t kTypeSqueezable = 3;
