// Fuzz target for the OBJ reader: any bytes as an OBJ file are refused, keeping nothing, or give
// arrays that every corner stays inside; each corner is read as drawing reads it, so
// AddressSanitizer catches an index past its array. The console is never opened: the reader's
// line per value then costs nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/obj_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  // Read-only: the memory is never written through the stream.
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(bytes), size, "r");
  if (!file) return 0;  // an empty input, on C libraries that refuse one
  ObjData data;
  const bool accepted = ReadObjFile(file, "fuzz", &data);
  std::fclose(file);
  const bool empty = !data.positions && !data.texcoords && !data.normals && !data.corners && data.cornerCount == 0;
  if ((!accepted && !empty) || data.cornerCount % 3 != 0) std::abort();
  float sum = 0.0f;
  for (std::int32_t i = 0; i < data.cornerCount; ++i) {
    const ObjCorner& corner = data.corners[i];
    sum += data.positions[corner.position].x + CornerNormal(data, corner).z + CornerTexcoord(data, corner).x;
  }
  volatile float sink = sum;
  (void)sink;
  return 0;
}
