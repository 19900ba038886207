// The Wavefront OBJ reader: positions, texture coordinates, normals and triangles whose corners
// carry all three indices, read into four flat arrays sized by a counting pass.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "math/vector2.h"
#include "math/vector3.h"

// One triangle corner: zero-based indices into the arrays of ObjData.
struct ObjCorner {
  std::int32_t position = 0;
  std::int32_t normal = 0;
  std::int32_t texcoord = 0;
};

struct ObjData {
  std::unique_ptr<Vector3[]> positions;
  std::unique_ptr<Vector2[]> texcoords;
  std::unique_ptr<Vector3[]> normals;
  std::unique_ptr<ObjCorner[]> corners;  // three per triangle
  std::int32_t cornerCount = 0;
};

// The token buffer: 255 characters and the terminating zero.
constexpr int kObjTokenSize = 256;
// ReadToken's answers besides a length.
constexpr int kObjTokenEnd = -1;
constexpr int kObjTokenTooLong = -2;

// Reads characters up to the next separator (consumed) into the terminated buffer and returns the
// token's length. At the end of the file: kObjTokenEnd, with any partial token left in the buffer.
// A token that does not fit: kObjTokenTooLong, with its first 255 characters in the buffer. The
// character that ended the token (a separator or EOF) goes to *ended when given.
int ReadToken(std::FILE* file, const char* separators, char (&buffer)[kObjTokenSize], int* ended = nullptr);

// Reads tokens to the end of the file and counts those equal to the keyword, leaving out comments
// ('#' to the end of the line). -1 when a token is too long; its line then goes to *failedLine.
int CountToken(std::FILE* file, const char* keyword, const char* separators, int* failedLine = nullptr);

// Reads the file into data, printing each value read to the debug console. False when the file
// cannot be opened, or when it is refused (a line on the console names the file, the line and
// the reason) — the data is then left empty.
bool LoadObjFile(const char* path, ObjData* data);
