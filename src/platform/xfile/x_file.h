// An .x file in memory read into its data objects, whatever its encoding: the 16-byte header
// picks text or binary tokens, 32- or 64-bit floats, and whether the body is MSZIP-compressed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/xfile/x_object_tree.h"
#include "platform/xfile/x_work_budget.h"

namespace platform::gfx {

struct XFile {
  std::vector<XObject> objects;  // top level, in file order
  XPositionUnit unit = XPositionUnit::kLine;
};

// Throws XFormatError for a file that is not a well-formed .x file, or whose tokens take more
// than the budget.
XFile ReadXFile(const std::uint8_t* data, std::size_t size, XWorkBudget& budget);

}  // namespace platform::gfx
