// Recursive descent over .x tokens: an object is a type name, an optional name and UUID, then a
// body of numbers, strings, nested objects and references up to its closing brace.
#include "platform/xfile/x_object_tree.h"

#include <utility>

namespace platform::gfx {
namespace {

// One reader walks the token stream once. objectCount_ is shared by the whole tree, so the object
// cap counts nested objects and references together, not each level alone.
class TreeReader {
 public:
  TreeReader(XTokenSource& tokens, XWorkBudget& budget) : tokens_(tokens), budget_(budget) {}

  // Separators between top-level objects are allowed, but a stray brace or number here is an
  // error. Top-level objects enter at depth 1, so with kMaxXObjectDepth at 64 the deepest accepted
  // object sits 63 levels below a top-level one.
  std::vector<XObject> TopLevel() {
    std::vector<XObject> objects;
    for (XToken token = Next(); token.kind != XTokenKind::kEnd; token = Next()) {
      if (token.kind == XTokenKind::kTemplate) SkipTemplate(token);
      else if (token.kind == XTokenKind::kName) objects.push_back(Object(std::move(token), 1));
      else if (token.kind != XTokenKind::kSeparator) Fail(token, "expected a template or a data object");
    }
    return objects;
  }

 private:
  [[noreturn]] void Fail(const XToken& at, const std::string& what) const {
    throw XFormatError(DescribePosition(tokens_.Unit(), at.position) + ": " + what);
  }

  // Inflated data can hold tokens by the million in a few stored bytes; each one counts.
  XToken Next() {
    XToken token = tokens_.Next();
    // The end token is not charged, so reaching the end never fails for lack of budget.
    if (token.kind != XTokenKind::kEnd && !budget_.Spend(1)) Fail(token, budget_.Exhausted());
    return token;
  }

  // A template's body holds no nested objects, so its braces are only counted.
  void SkipTemplate(const XToken& start) {
    // The template's name and UUID pass through before the first brace. For "template Mesh {
    // <uuid> DWORD n; }" depth goes to 1 and back to 0, which returns; a } before any { drives
    // depth to -1 and fails.
    int depth = 0;
    for (;;) {
      const XToken token = Next();
      if (token.kind == XTokenKind::kEnd) Fail(token, "data ends inside the template begun at " + Where(start));
      if (token.kind == XTokenKind::kOpenBrace) ++depth;
      if (token.kind != XTokenKind::kCloseBrace) continue;
      if (--depth == 0) return;
      if (depth < 0) Fail(token, "unexpected } in a template");
    }
  }

  XObject Object(XToken type, int depth) {
    if (depth > kMaxXObjectDepth) Fail(type, "objects nested more than " + std::to_string(kMaxXObjectDepth) + " deep");
    // The count is taken before the body is read, so the cap trips on the object that crosses it
    // rather than after its children are built.
    CountObject(type);
    XObject object;
    object.type = std::move(type.text);
    object.position = type.position;
    XToken token = Next();
    // Name and UUID are each optional but must come in this order; a UUID followed by a name
    // reaches the brace check with the name and fails.
    if (token.kind == XTokenKind::kName) object.name = std::move(token.text), token = Next();
    if (token.kind == XTokenKind::kGuid) object.guid = std::move(token.text), token = Next();
    if (token.kind != XTokenKind::kOpenBrace) Fail(token, "expected { to open " + object.type);
    Body(object, depth);
    return object;
  }

  void Body(XObject& object, int depth) {
    for (;;) {
      XToken token = Next();
      switch (token.kind) {
        case XTokenKind::kCloseBrace: return;
        // Numbers and strings go to separate lists, so only the order within each list survives,
        // not their order relative to each other.
        case XTokenKind::kNumber: object.numbers.push_back(token.number); break;
        case XTokenKind::kString: object.strings.push_back(std::move(token.text)); break;
        case XTokenKind::kSeparator: break;
        case XTokenKind::kName: object.children.push_back(Object(std::move(token), depth + 1)); break;
        // Nested objects open with their type name, so a bare { in a body can only begin a
        // reference.
        case XTokenKind::kOpenBrace: object.children.push_back(Reference(token)); break;
        case XTokenKind::kGuid:
          // The optional UUID may also open the body.
          if (object.guid.empty()) object.guid = std::move(token.text);
          break;
        case XTokenKind::kEnd: Fail(token, "data ends inside " + DescribeObject(object, tokens_.Unit()));
        default: Fail(token, "unexpected token inside " + DescribeObject(object, tokens_.Unit()));
      }
    }
  }

  // References cost as much memory as objects, so they count toward the same cap.
  void CountObject(const XToken& at) {
    // Pre-increment makes object number kMaxXObjects the last one accepted.
    if (++objectCount_ > kMaxXObjects) Fail(at, "more than " + std::to_string(kMaxXObjects) + " objects");
  }

  XObject Reference(const XToken& open) {
    CountObject(open);
    XObject reference;
    reference.position = open.position;
    XToken token = Next();
    if (token.kind == XTokenKind::kName) reference.name = std::move(token.text), token = Next();
    if (token.kind == XTokenKind::kGuid) reference.guid = std::move(token.text), token = Next();
    const bool named = !reference.name.empty() || !reference.guid.empty();
    // "{ }" with neither name nor UUID is refused, as it would point at nothing.
    if (token.kind != XTokenKind::kCloseBrace || !named) Fail(token, "malformed reference begun at " + Where(open));
    return reference;
  }

  std::string Where(const XToken& token) const { return DescribePosition(tokens_.Unit(), token.position); }

  XTokenSource& tokens_;
  XWorkBudget& budget_;
  std::size_t objectCount_ = 0;
};

}  // namespace

// Each call builds a fresh reader, so the object count restarts while the caller's budget keeps
// draining across calls.
std::vector<XObject> ReadXObjects(XTokenSource& tokens, XWorkBudget& budget) { return TreeReader(tokens, budget).TopLevel(); }

std::string DescribeObject(const XObject& object, XPositionUnit unit) {
  const std::string what = object.IsReference() ? "reference" : object.type;
  // A name is shown in preference to a UUID; with neither, only the type and position appear.
  const std::string name = object.name.empty() ? (object.guid.empty() ? "" : " <" + object.guid + ">") : " " + object.name;
  return what + name + " (" + DescribePosition(unit, object.position) + ")";
}

}  // namespace platform::gfx
