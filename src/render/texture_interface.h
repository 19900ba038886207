// A texture object: one image file loaded for one back-end and bound for the next draws.
#pragma once

class TextureInterface {
 public:
  // Does not release the device texture: Release does.
  virtual ~TextureInterface() = default;
  // Frees the device texture; the object stays and may be loaded again.
  virtual void Release() = 0;
  // Binds the texture for the next draws (an empty texture unbinds).
  virtual void Set() = 0;
  // Loads the file into this object.
  virtual bool Load(const char* path) = 0;
  // Loads the file into a new registry entry and returns the registered texture of its file
  // name (the first one registered), or none; this object is not touched.
  virtual TextureInterface* Create(const char* path);
};
