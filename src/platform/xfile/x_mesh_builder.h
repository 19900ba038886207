// The .x object tree made into one mesh with the extension library's rules: meshes of every frame
// merged in file order, polygons as fans, one subset per listed material.
#pragma once
#include "platform/xfile/x_file.h"
#include "platform/xfile/x_mesh.h"
#include "platform/xfile/x_work_budget.h"

namespace platform::gfx {

// Throws XFormatError when a count or index does not fit what the file holds, when a frame's
// reference names no top-level mesh, when the meshes references place again would take more
// than is left of the budget, or when the file has no face at all.
MeshData BuildXMesh(const XFile& file, XWorkBudget& budget);

}  // namespace platform::gfx
