// Wavefront OBJ text of a mesh, in the restricted form the engine's reader takes: single spaces,
// triangles only, every corner with position, texture coordinate and normal indices.
#pragma once
#include <string>

#include "xfile_writer.h"

namespace gen {

// Positions, texture coordinates (v turned over: 0 at the bottom of the picture, as OBJ counts
// it), normals, then the faces split into fans of triangles. `title` goes into the leading comment.
std::string FormatObjFile(const std::string& title, const XMesh& mesh);

}  // namespace gen
