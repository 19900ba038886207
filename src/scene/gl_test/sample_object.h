// The OpenGL test scene's view: projection, material, camera and lighting for what it draws next.
#pragma once
#include "math/vector3.h"
#include "render/opengl/texture_upload.h"

class CSampleObject {
 public:
  static constexpr const char* kTexturePath = "data\\car000.png";

  static CSampleObject* Create();

  // Loads the texture (kept, not bound by the draw).
  void Init();
  // Deletes the texture.
  void Uninit();
  void Update() {}
  // Needs the OpenGL back-end's context.
  void Draw();

  GlTextureName GetTexture() const { return texture_; }

 private:
  Vector3 position_;
  GlTextureName texture_ = 0;
};
