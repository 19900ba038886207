// The OBJ reader's two passes. Both walk the same token stream (comments left out, line numbers
// kept), so the reading pass never meets a statement the counting pass did not size an array for;
// every index is checked against the arrays before it is stored, so drawing never reads past one.
#include "model/obj_file.h"

#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "debug/debug_console.h"
#include "platform/path.h"

namespace {

// '\r' is a separator too: a file written with CR LF line ends reads as it does in text mode on
// the platform such files come from.
constexpr const char* kSeparators = " \r\n";

bool IsComment(const char* token) { return token[0] == '#'; }

// Tokens of one file in order, with the line each one starts on.
class TokenStream {
 public:
  enum class Result { kToken, kEnd, kTooLong };

  TokenStream(std::FILE* file, const char* separators) : file_(file), separators_(separators) {}

  // The next token, empty ones included. A partial token at the end of the file is a token.
  Result Next(char (&buffer)[kObjTokenSize]) {
    if (fileEnded_) return Result::kEnd;
    tokenLine_ = line_;
    int ended = 0;
    if (ReadToken(file_, separators_, buffer, &ended) == kObjTokenTooLong) {
      // A comment may hold words of any length: its start is enough to skip the rest of it.
      if (!IsComment(buffer)) return Result::kTooLong;
      lineEnded_ = fileEnded_ = false;
      return Result::kToken;
    }
    if (ended == '\n') ++line_;
    lineEnded_ = ended == '\n' || ended == EOF;
    fileEnded_ = ended == EOF;
    return fileEnded_ && buffer[0] == '\0' ? Result::kEnd : Result::kToken;
  }

  // Leaves out the rest of the line the last token stood on.
  void SkipRestOfLine() {
    if (lineEnded_) return;
    int c = 0;
    while ((c = std::fgetc(file_)) != EOF && c != '\n') {
    }
    if (c == '\n') ++line_;
    lineEnded_ = true;
    fileEnded_ = c == EOF;
  }

  bool AtLineEnd() const { return lineEnded_; }
  int TokenLine() const { return tokenLine_; }

 private:
  std::FILE* file_;
  const char* separators_;
  int line_ = 1;
  int tokenLine_ = 1;
  bool lineEnded_ = false;
  bool fileEnded_ = false;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Parses the whole text as a decimal number; a text that is not one reads as 0.
template <typename Number>
Number ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : Number{};
}

float* Component(Vector3& v, int axis) { return axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z; }
float* Component(Vector2& v, int axis) { return axis == 0 ? &v.x : &v.y; }

template <typename T>
std::unique_ptr<T[]> Allocate(int count) {
  return std::unique_ptr<T[]>(count > 0 ? new (std::nothrow) T[count]() : nullptr);
}

// One element kind: its array, the count the counting pass found and how many are read so far.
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

class ObjLoader {
 public:
  ObjLoader(const char* path, std::FILE* file, ObjData* data)
      : path_(path), file_(file), stream_(file, kSeparators), data_(data) {}

  bool Load() { return Count() && Allocated() && Read(); }

 private:
  // Prints why the file is refused and empties the data.
  [[gnu::format(printf, 3, 4)]] void Refuse(int line, const char* format, ...) {
    char reason[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    DebugLog("OBJ %s, line %d: %s\n", path_, line, reason);
    *data_ = ObjData{};
  }

  bool Count() {
    const char* const keywords[4] = {"v", "vt", "vn", "f"};
    int* const counts[4] = {&positions_.capacity, &texcoords_.capacity, &normals_.capacity, &faceCount_};
    for (int k = 0; k < 4; ++k) {
      int line = 0;
      *counts[k] = CountToken(file_, keywords[k], kSeparators, &line);
      std::rewind(file_);
      if (*counts[k] < 0) return RefuseLongToken(line);
    }
    return true;
  }

  bool Allocated() {
    if (faceCount_ > INT_MAX / 3) return RefuseSize();
    corners_.capacity = faceCount_ * 3;
    positions_.array = Allocate<Vector3>(positions_.capacity);
    texcoords_.array = Allocate<Vector2>(texcoords_.capacity);
    normals_.array = Allocate<Vector3>(normals_.capacity);
    corners_.array = Allocate<ObjCorner>(corners_.capacity);
    if (Missing(positions_) || Missing(texcoords_) || Missing(normals_) || Missing(corners_)) return RefuseSize();
    return true;
  }

  template <typename T>
  static bool Missing(const Elements<T>& elements) {
    return elements.capacity > 0 && !elements.array;
  }

  bool Read() {
    char token[kObjTokenSize];
    TokenStream::Result result;
    while ((result = stream_.Next(token)) == TokenStream::Result::kToken) {
      if (IsComment(token)) {
        stream_.SkipRestOfLine();
      } else if (!Statement(token)) {
        return false;
      }
    }
    if (result == TokenStream::Result::kTooLong) return RefuseLongToken(stream_.TokenLine());
    data_->positions = std::move(positions_.array);
    data_->texcoords = std::move(texcoords_.array);
    data_->normals = std::move(normals_.array);
    data_->corners = std::move(corners_.array);
    data_->cornerCount = corners_.read;
    return true;
  }

  // False when the statement refused the file.
  bool Statement(const char* keyword) {
    if (std::strcmp(keyword, "v") == 0) return Values(&positions_, "pV", "xyz");
    if (std::strcmp(keyword, "vn") == 0) return Values(&normals_, "pVn", "xyz");
    if (std::strcmp(keyword, "vt") == 0) return Values(&texcoords_, "pVt", "uv");
    if (std::strcmp(keyword, "f") == 0) return Face();
    return true;  // any other token is skipped
  }

  // The next value of the current statement, or an empty one when its line has ended.
  // False when the value's token is too long.
  bool NextValue(char (&value)[kObjTokenSize]) {
    value[0] = '\0';
    if (stream_.AtLineEnd()) return true;
    switch (stream_.Next(value)) {
      case TokenStream::Result::kTooLong: return RefuseLongToken(stream_.TokenLine());
      case TokenStream::Result::kEnd: value[0] = '\0'; return true;
      case TokenStream::Result::kToken: break;
    }
    if (IsComment(value)) {
      stream_.SkipRestOfLine();
      value[0] = '\0';
    }
    return true;
  }

  // A position, normal or texture coordinate: one value per axis name; an empty value leaves
  // its component as it was.
  template <typename T>
  bool Values(Elements<T>* elements, const char* name, const char* axes) {
    const int line = stream_.TokenLine();
    if (elements->read >= elements->capacity) return RefuseChanged(line);
    T& element = elements->array[elements->read];
    for (int axis = 0; axes[axis]; ++axis) {
      char value[kObjTokenSize];
      if (!NextValue(value)) return false;
      if (value[0] == '\0') continue;
      float* component = Component(element, axis);
      *component = ParseNumber<float>(value);
      DebugLog("%s[%d].%c : %f \n", name, elements->read, axes[axis], static_cast<double>(*component));
    }
    ++elements->read;
    return true;
  }

  bool Face() {
    const int line = stream_.TokenLine();
    if (corners_.read + 3 > corners_.capacity) return RefuseChanged(line);
    for (int k = 0; k < 3; ++k) {
      char value[kObjTokenSize];
      if (!NextValue(value)) return false;
      if (value[0] == '\0') {
        Refuse(line, "a face needs three corners");
        return false;
      }
      if (!Corner(value, line)) return false;
    }
    return true;
  }

  // Resolves an index as written against the elements: true with the zero-based index.
  template <typename T>
  static bool Resolve(int written, const Elements<T>& elements, std::int32_t* index) {
    if (written == 0) return false;
    const long long resolved = written > 0 ? written - 1LL : static_cast<long long>(elements.read) + written;
    if (resolved < 0 || resolved >= elements.capacity) return false;
    *index = static_cast<std::int32_t>(resolved);
    return true;
  }

  bool Corner(const char* text, int line) {
    const CornerText written = SplitCorner(text);
    if (!written.numeric) return RefuseCorner(line, text, "is not position/texture coordinate/normal indices");
    if (written.fields[0] == 0) return RefuseCorner(line, text, "has no position index");
    if (written.fields[1] == 0) return RefuseCorner(line, text, "has no texture coordinate index");
    if (written.fields[2] == 0) return RefuseCorner(line, text, "has no normal index");
    ObjCorner corner;
    if (!Resolve(written.fields[0], positions_, &corner.position)) {
      return RefuseRange(line, text, "position", positions_.capacity);
    }
    if (!Resolve(written.fields[1], texcoords_, &corner.texcoord)) {
      return RefuseRange(line, text, "texture coordinate", texcoords_.capacity);
    }
    if (!Resolve(written.fields[2], normals_, &corner.normal)) {
      return RefuseRange(line, text, "normal", normals_.capacity);
    }
    const int at = corners_.read++;
    corners_.array[at] = corner;
    DebugLog("pFace[%d].v : %d \n", at, corner.position);
    DebugLog("pFace[%d].vt : %d \n", at, corner.texcoord);
    DebugLog("pFace[%d].vn : %d \n", at, corner.normal);
    return true;
  }

  bool RefuseCorner(int line, const char* text, const char* why) {
    Refuse(line, "face corner \"%s\" %s", text, why);
    return false;
  }
  bool RefuseRange(int line, const char* text, const char* kind, int count) {
    Refuse(line, "face corner \"%s\" refers to a %s the file does not have (it has %d)", text, kind, count);
    return false;
  }
  bool RefuseLongToken(int line) {
    Refuse(line, "a token longer than %d characters", kObjTokenSize - 1);
    return false;
  }
  bool RefuseChanged(int line) {
    Refuse(line, "the file changed while it was read");
    return false;
  }
  bool RefuseSize() {
    Refuse(0, "too many elements to hold");
    return false;
  }

  const char* path_;
  std::FILE* file_;
  TokenStream stream_;
  ObjData* data_;
  Elements<Vector3> positions_;
  Elements<Vector2> texcoords_;
  Elements<Vector3> normals_;
  Elements<ObjCorner> corners_;
  int faceCount_ = 0;
};

}  // namespace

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
  TokenStream stream(file, separators);
  char token[kObjTokenSize];
  int count = 0;
  for (;;) {
    switch (stream.Next(token)) {
      case TokenStream::Result::kEnd: return count;
      case TokenStream::Result::kTooLong:
        if (failedLine) *failedLine = stream.TokenLine();
        return -1;
      case TokenStream::Result::kToken: break;
    }
    if (IsComment(token)) {
      stream.SkipRestOfLine();
    } else if (std::strcmp(token, keyword) == 0) {
      ++count;
    }
  }
}

bool LoadObjFile(const char* path, ObjData* data) {
  std::string why;
  const std::unique_ptr<std::FILE, FileCloser> file(platform::OpenFile(path, "r", &why));
  if (!file) {
    DebugLog("OBJ %s: cannot be opened (%s)\n", path, why.c_str());
    return false;
  }
  ObjLoader loader(path, file.get(), data);
  return loader.Load();
}
