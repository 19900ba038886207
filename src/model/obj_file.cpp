// The OBJ reader's two passes over one line-by-line token stream. The checking pass sees every
// statement's form before any array is sized, so a refused file costs no allocation; the reading
// pass checks every index against the arrays before it is stored, so drawing never reads past one.
#include "model/obj_file.h"

#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "debug/debug_console.h"
#include "platform/core/decimal.h"
#include "platform/core/format.h"
#include "platform/fs/path.h"

namespace {

// '\r' is a separator so that a file written with CR LF line ends reads as it does in text mode
// on the platform such files come from; tabs separate words as spaces do.
constexpr const char* kSeparators = " \t\r\n";

bool IsComment(const char* token) { return token[0] == '#'; }

bool IsKeyword(const char* token) {
  for (const char* keyword : {"v", "vt", "vn", "f"}) {
    if (std::strcmp(token, keyword) == 0) return true;
  }
  return false;
}

// Tokens of one file, line by line: a statement is the first word of a line, its values are the
// words after it on the same line, and the rest of a line is left out unread.
class TokenStream {
 public:
  enum class Result { kToken, kEnd, kTooLong };

  TokenStream(std::FILE* file, const char* separators) : file_(file), separators_(separators) {}

  // The first word of the next line that has one, comment lines left out.
  Result NextStatement(char (&buffer)[kObjTokenSize]) {
    for (;;) {
      SkipRestOfLine();
      Result result;
      do {
        result = Next(buffer);
      } while (result == Result::kToken && buffer[0] == '\0' && !lineEnded_);
      if (result != Result::kToken) return result;
      if (buffer[0] != '\0' && !IsComment(buffer)) return result;
    }
  }

  // The next word of the current line, empty ones included; empty once the line has ended.
  Result NextOnLine(char (&buffer)[kObjTokenSize]) {
    buffer[0] = '\0';
    if (lineEnded_) return Result::kToken;
    const Result result = Next(buffer);
    return result == Result::kEnd ? Result::kToken : result;
  }

  // Leaves out the rest of the line the last token stood on, whatever its length.
  void SkipRestOfLine() {
    if (lineEnded_) return;
    int c = 0;
    while ((c = std::fgetc(file_)) != EOF && c != '\n') {
    }
    if (c == '\n') ++line_;
    lineEnded_ = true;
    fileEnded_ = c == EOF;
  }

  int TokenLine() const { return tokenLine_; }

 private:
  // The next token; a partial token at the end of the file is a token.
  Result Next(char (&buffer)[kObjTokenSize]) {
    if (fileEnded_) return Result::kEnd;
    tokenLine_ = line_;
    int ended = 0;
    if (ReadToken(file_, separators_, buffer, &ended) == kObjTokenTooLong) {
      // A comment may hold words of any length: its start is enough to skip the rest of it.
      if (!IsComment(buffer)) return Result::kTooLong;
      lineEnded_ = false;
      return Result::kToken;
    }
    if (ended == '\n') ++line_;
    lineEnded_ = ended == '\n' || ended == EOF;
    fileEnded_ = ended == EOF;
    return fileEnded_ && buffer[0] == '\0' ? Result::kEnd : Result::kToken;
  }

  std::FILE* file_;
  const char* separators_;
  int line_ = 1;
  int tokenLine_ = 1;
  bool lineEnded_ = true;  // the file starts a line
  bool fileEnded_ = false;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Converts the longest prefix of the text that is a decimal number, as the C library's
// conversions do ("1.5abc" is 1.5); a text that does not start with one reads as 0.
template <typename Number>
Number ParseNumber(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  Number value{};
  const char* first = text.data();
  const char* last = first + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<Number>) {
    result = platform::ParseDecimal(first, last, value);
  } else {
    result = std::from_chars(first, last, value);
  }
  return result.ec == std::errc() ? value : Number{};
}

float* Component(Vector3& v, int axis) { return axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z; }
float* Component(Vector2& v, int axis) { return axis == 0 ? &v.x : &v.y; }

template <typename T>
std::unique_ptr<T[]> Allocate(int count) {
  return std::unique_ptr<T[]>(count > 0 ? new (std::nothrow) T[count]() : nullptr);
}

// One element kind: its array, the count the checking pass found and how many are read so far.
template <typename T>
struct Elements {
  std::unique_ptr<T[]> array;
  int capacity = 0;
  int read = 0;
};

// One corner's three indices as written: 1-based, or negative counting back from the last
// element read so far; 0 where the field is missing.
struct CornerText {
  int fields[3] = {};
  int fieldCount = 0;
  bool numeric = true;
};

CornerText SplitCorner(std::string_view token) {
  CornerText corner;
  for (;;) {
    const std::size_t slash = token.find('/');
    const std::string_view field = token.substr(0, slash);
    if (corner.fieldCount == 3) {
      corner.numeric = false;  // a fourth field
      return corner;
    }
    if (!field.empty()) {
      const int value = ParseNumber<int>(field);
      corner.numeric = corner.numeric && value != 0;
      corner.fields[corner.fieldCount] = value;
    }
    ++corner.fieldCount;
    if (slash == std::string_view::npos) return corner;
    token.remove_prefix(slash + 1);
  }
}

// Why a file was refused: the line at fault (0 for the file as a whole) and the reason.
struct Refusal {
  int line = 0;
  char reason[200] = {};
};

class ObjReader {
 public:
  ObjReader(std::FILE* file, const char* separators)
      : file_(file), separators_(separators), stream_(file, separators) {}

  // The checking pass, from the file's current position: the size, every statement's form and
  // how many of each kind there are. False when the file is refused.
  bool Check() { return SizeAccepted() && Walk(Pass::kCheck); }

  // The reading pass after Check, from the start of the file: sizes the arrays from the counts
  // and fills them, printing each value read. Hands them to data only when the file is accepted.
  bool Store(ObjData* data) {
    if (!Allocated()) return false;
    std::rewind(file_);
    if (!Walk(Pass::kStore)) return false;
    data->positions = std::move(positions_.array);
    data->texcoords = std::move(texcoords_.array);
    data->normals = std::move(normals_.array);
    data->corners = std::move(corners_.array);
    data->cornerCount = corners_.read;
    return true;
  }

  // After Check: the number of statements of one of the four keywords.
  int CountOf(const char* keyword) const {
    if (std::strcmp(keyword, "v") == 0) return positions_.read;
    if (std::strcmp(keyword, "vt") == 0) return texcoords_.read;
    if (std::strcmp(keyword, "vn") == 0) return normals_.read;
    if (std::strcmp(keyword, "f") == 0) return corners_.read / 3;
    return 0;
  }

  const Refusal& Why() const { return refusal_; }

 private:
  enum class Pass { kCheck, kStore };

  [[gnu::format(printf, 3, 4)]] bool Refuse(int line, const char* format, ...) {
    refusal_.line = line;
    va_list args;
    va_start(args, format);
    platform::FormatInto(refusal_.reason, format, args);
    va_end(args);
    return false;
  }

  bool SizeAccepted() {
    const long start = std::ftell(file_);
    if (start < 0 || std::fseek(file_, 0, SEEK_END) != 0) return Refuse(0, "the file cannot be measured");
    const long end = std::ftell(file_);
    if (end < start || std::fseek(file_, start, SEEK_SET) != 0) return Refuse(0, "the file cannot be measured");
    if (static_cast<unsigned long>(end - start) > kObjMaxFileBytes) {
      return Refuse(0, "the file is larger than %zu bytes", kObjMaxFileBytes);
    }
    return true;
  }

  bool Allocated() {
    positions_.capacity = std::exchange(positions_.read, 0);
    texcoords_.capacity = std::exchange(texcoords_.read, 0);
    normals_.capacity = std::exchange(normals_.read, 0);
    corners_.capacity = std::exchange(corners_.read, 0);
    positions_.array = Allocate<Vector3>(positions_.capacity);
    texcoords_.array = Allocate<Vector2>(texcoords_.capacity);
    normals_.array = Allocate<Vector3>(normals_.capacity);
    corners_.array = Allocate<ObjCorner>(corners_.capacity);
    if (Missing(positions_) || Missing(texcoords_) || Missing(normals_) || Missing(corners_)) {
      return Refuse(0, "too many elements to hold");
    }
    return true;
  }

  template <typename T>
  static bool Missing(const Elements<T>& elements) {
    return elements.capacity > 0 && !elements.array;
  }

  bool Walk(Pass pass) {
    pass_ = pass;
    stream_ = TokenStream(file_, separators_);
    char keyword[kObjTokenSize];
    TokenStream::Result result;
    while ((result = stream_.NextStatement(keyword)) == TokenStream::Result::kToken) {
      if (!Statement(keyword)) return false;
    }
    return result == TokenStream::Result::kEnd || RefuseLongToken();
  }

  // False when the statement refused the file. A line that starts with any other word is skipped.
  bool Statement(const char* keyword) {
    if (std::strcmp(keyword, "v") == 0) return Values(&positions_, "pV", "xyz");
    if (std::strcmp(keyword, "vn") == 0) return Values(&normals_, "pVn", "xyz");
    if (std::strcmp(keyword, "vt") == 0) return Values(&texcoords_, "pVt", "uv");
    if (std::strcmp(keyword, "f") == 0) return Face();
    return true;
  }

  // The next value of the current statement, or an empty one when its line has ended. False when
  // the value's token is too long or is a keyword: a line of keywords is no statement's values.
  bool NextValue(char (&value)[kObjTokenSize]) {
    if (stream_.NextOnLine(value) == TokenStream::Result::kTooLong) return RefuseLongToken();
    if (IsComment(value)) {
      stream_.SkipRestOfLine();
      value[0] = '\0';
    }
    if (IsKeyword(value)) return Refuse(stream_.TokenLine(), "\"%s\" stands where a value belongs", value);
    return true;
  }

  // A position, normal or texture coordinate: one value per axis name; an empty value leaves
  // its component as it was.
  template <typename T>
  bool Values(Elements<T>* elements, const char* name, const char* axes) {
    if (pass_ == Pass::kStore && elements->read >= elements->capacity) return RefuseChanged();
    for (int axis = 0; axes[axis]; ++axis) {
      char value[kObjTokenSize];
      if (!NextValue(value)) return false;
      if (value[0] == '\0' || pass_ == Pass::kCheck) continue;
      float* component = Component(elements->array[elements->read], axis);
      *component = ParseNumber<float>(value);
      DebugLog("%s[%d].%c : %f \n", name, elements->read, axes[axis], static_cast<double>(*component));
    }
    ++elements->read;
    return true;
  }

  // Three corners; any more on the line are skipped.
  bool Face() {
    if (pass_ == Pass::kStore && corners_.read + 3 > corners_.capacity) return RefuseChanged();
    for (int k = 0; k < 3; ++k) {
      char value[kObjTokenSize];
      if (!NextValue(value)) return false;
      if (value[0] == '\0') return Refuse(stream_.TokenLine(), "a face needs three corners");
      if (!Corner(value)) return false;
    }
    return true;
  }

  // Resolves an index as written against the elements: true with the zero-based index, or with
  // kObjNoIndex when the index is not written.
  template <typename T>
  static bool Resolve(int written, const Elements<T>& elements, std::int32_t* index) {
    if (written == 0) {
      *index = kObjNoIndex;
      return true;
    }
    const long long resolved = written > 0 ? written - 1LL : static_cast<long long>(elements.read) + written;
    if (resolved < 0 || resolved >= elements.capacity) return false;
    *index = static_cast<std::int32_t>(resolved);
    return true;
  }

  bool Corner(const char* text) {
    const CornerText written = SplitCorner(text);
    if (!written.numeric) return RefuseCorner(text, "is not position/texture coordinate/normal indices");
    if (written.fields[0] == 0) return RefuseCorner(text, "has no position index");
    if (pass_ == Pass::kCheck) {
      ++corners_.read;
      return true;
    }
    ObjCorner corner;
    if (!Resolve(written.fields[0], positions_, &corner.position)) {
      return RefuseRange(text, "position", positions_.capacity);
    }
    if (!Resolve(written.fields[1], texcoords_, &corner.texcoord)) {
      return RefuseRange(text, "texture coordinate", texcoords_.capacity);
    }
    if (!Resolve(written.fields[2], normals_, &corner.normal)) {
      return RefuseRange(text, "normal", normals_.capacity);
    }
    const int at = corners_.read++;
    corners_.array[at] = corner;
    DebugLog("pFace[%d].v : %d \n", at, corner.position);
    DebugLog("pFace[%d].vt : %d \n", at, corner.texcoord);
    DebugLog("pFace[%d].vn : %d \n", at, corner.normal);
    return true;
  }

  bool RefuseCorner(const char* text, const char* why) {
    return Refuse(stream_.TokenLine(), "face corner \"%s\" %s", text, why);
  }
  bool RefuseRange(const char* text, const char* kind, int count) {
    return Refuse(stream_.TokenLine(), "face corner \"%s\" refers to a %s the file does not have (it has %d)", text,
                  kind, count);
  }
  bool RefuseLongToken() {
    return Refuse(stream_.TokenLine(), "a token longer than %d characters", kObjTokenSize - 1);
  }
  bool RefuseChanged() { return Refuse(stream_.TokenLine(), "the file changed while it was read"); }

  std::FILE* file_;
  const char* separators_;
  TokenStream stream_;
  Pass pass_ = Pass::kCheck;
  Refusal refusal_;
  Elements<Vector3> positions_;
  Elements<Vector2> texcoords_;
  Elements<Vector3> normals_;
  Elements<ObjCorner> corners_;
};

}  // namespace

Vector3 CornerNormal(const ObjData& data, const ObjCorner& corner) {
  return corner.normal == kObjNoIndex ? Vector3(0.0f, 0.0f, 1.0f) : data.normals[corner.normal];
}

Vector2 CornerTexcoord(const ObjData& data, const ObjCorner& corner) {
  return corner.texcoord == kObjNoIndex ? Vector2() : data.texcoords[corner.texcoord];
}

int ReadToken(std::FILE* file, const char* separators, char (&buffer)[kObjTokenSize], int* ended) {
  int length = 0;
  for (;;) {
    const int c = std::fgetc(file);
    if (ended) *ended = c;
    if (c == EOF) {
      buffer[length] = '\0';
      return kObjTokenEnd;
    }
    if (c != '\0' && std::strchr(separators, c)) {
      buffer[length] = '\0';
      return length;
    }
    if (length == kObjTokenSize - 1) {
      buffer[length] = '\0';
      return kObjTokenTooLong;
    }
    buffer[length++] = static_cast<char>(c);
  }
}

int CountToken(std::FILE* file, const char* keyword, const char* separators, int* failedLine) {
  ObjReader reader(file, separators);
  if (reader.Check()) return reader.CountOf(keyword);
  if (failedLine) *failedLine = reader.Why().line;
  return -1;
}

bool ReadObjFile(std::FILE* file, const char* name, ObjData* data) {
  *data = ObjData{};
  ObjReader reader(file, kSeparators);
  if (reader.Check() && reader.Store(data)) return true;
  const Refusal& why = reader.Why();
  if (why.line > 0) {
    DebugLog("OBJ %s, line %d: %s\n", name, why.line, why.reason);
  } else {
    DebugLog("OBJ %s: %s\n", name, why.reason);
  }
  return false;
}

bool LoadObjFile(const char* path, ObjData* data) {
  std::string why;
  const std::unique_ptr<std::FILE, FileCloser> file(platform::OpenFile(path, "r", &why));
  if (!file) {
    DebugLog("OBJ %s: cannot be opened (%s)\n", path, why.c_str());
    return false;
  }
  ReadObjFile(file.get(), path, data);
  return true;
}
