// A model loaded from a DirectX .x mesh file with its materials and one texture per material.
#pragma once

class Mesh3DObject {
 public:
  // Releases nothing: the owner calls Release first.
  virtual ~Mesh3DObject() = default;

  // A new empty mesh of the Direct3D 9 form (whatever the renderer kind).
  static Mesh3DObject* CreateMesh();

  // Frees the device mesh, the material records and the material textures; the object stays
  // and may be loaded again.
  virtual void Release() = 0;
  // Loads the .x file; false (without a message) when the file cannot be loaded.
  virtual bool Load(const char* path) = 0;
};
