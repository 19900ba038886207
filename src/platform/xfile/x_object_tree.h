// The data objects of an .x file as a tree, read by structure alone: no template is interpreted
// here, so unknown objects (skin weights, animations) are carried along untouched.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/x_tokens.h"
#include "platform/xfile/x_work_budget.h"

namespace platform::gfx {

// A data object, or a reference to one ("{ Name }", "{ <UUID> }"): then type is empty and
// name / guid say what it points at.
struct XObject {
  std::string type;
  std::string name;
  std::string guid;
  std::size_t position = 0;
  std::vector<double> numbers;       // in file order, separators dropped
  std::vector<std::string> strings;  // in file order
  std::vector<XObject> children;     // objects and references, in file order

  bool IsReference() const { return type.empty(); }
  // Whether the object is of the template named, in whatever case the file spells it.
  bool Is(std::string_view templateName) const { return SameXName(type, templateName); }
};

// Objects nested deeper than this are refused, so hostile nesting cannot exhaust the stack.
constexpr int kMaxXObjectDepth = 64;
// Every object or reference costs far more memory than its few bytes of text; a cap keeps a large
// hostile file of empty objects from taking gigabytes.
constexpr std::size_t kMaxXObjects = std::size_t{1} << 20;

// The top-level data objects in file order; templates are skipped. Every token read is charged
// to the budget. Throws XFormatError.
std::vector<XObject> ReadXObjects(XTokenSource& tokens, XWorkBudget& budget);

// "Mesh Body (line 12)": an object as messages name it.
std::string DescribeObject(const XObject& object, XPositionUnit unit);

}  // namespace platform::gfx
