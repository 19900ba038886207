// The mesh factory: meshes always take the Direct3D 9 form.
#include "render/mesh3d_object.h"

#include "render/device/mesh3d_object_dx9.h"

Mesh3DObject* Mesh3DObject::CreateMesh() { return new Mesh3DObjectDX9(); }
