// The Wavefront OBJ reader: positions, texture coordinates, normals and triangles, read into four
// flat arrays sized by a checking pass over the whole file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "math/vector2.h"
#include "math/vector3.h"

// A corner's texture coordinate or normal index when the face does not give one.
constexpr std::int32_t kObjNoIndex = -1;

// One triangle corner: zero-based indices into the arrays of ObjData. The position is always
// there; the normal and texture coordinate may be kObjNoIndex.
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

// A corner's normal and texture coordinate; a corner without one gets the values OpenGL starts
// with, the normal (0, 0, 1) and the texture coordinate (0, 0).
Vector3 CornerNormal(const ObjData& data, const ObjCorner& corner);
Vector2 CornerTexcoord(const ObjData& data, const ObjCorner& corner);

// The token buffer: 255 characters and the terminating zero.
constexpr int kObjTokenSize = 256;
// ReadToken's answers besides a length.
constexpr int kObjTokenEnd = -1;
constexpr int kObjTokenTooLong = -2;

// Larger files are refused before anything is read: a file may hold six times its size in
// arrays, and every value read is a console line.
constexpr std::size_t kObjMaxFileBytes = std::size_t{16} << 20;

// Reads characters up to the next separator (consumed) into the terminated buffer and returns the
// token's length. At the end of the file: kObjTokenEnd, with any partial token left in the buffer.
// A token that does not fit: kObjTokenTooLong, with its first 255 characters in the buffer. The
// character that ended the token (a separator or EOF) goes to *ended when given.
int ReadToken(std::FILE* file, const char* separators, char (&buffer)[kObjTokenSize], int* ended = nullptr);

// Counts the statements of the keyword (lines whose first word it is) to the end of the file.
// -1 when the file is refused; the line at fault then goes to *failedLine.
int CountToken(std::FILE* file, const char* keyword, const char* separators, int* failedLine = nullptr);

// Reads an open file (named in the console lines) into data, printing each value read to the
// debug console. False when the file is refused: a console line names the file, the line and the
// reason, and the data is left empty.
bool ReadObjFile(std::FILE* file, const char* name, ObjData* data);

// Opens the file and reads it with ReadObjFile. False only when the file cannot be opened; a
// refused file answers true and leaves the data empty.
bool LoadObjFile(const char* path, ObjData* data);
