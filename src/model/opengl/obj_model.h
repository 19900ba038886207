// An OBJ model with its texture, drawn through OpenGL in immediate mode and spun about the
// vertical axis by one degree per draw (one angle shared by every model).
#pragma once
#include <cstdint>

#include "model/obj_file.h"

class TextureInterface;

class CObjModel {
 public:
  static constexpr const char* kModelPath = "data\\miku_01.obj";
  static constexpr const char* kTexturePath = "data\\miku_01.tga";

  static CObjModel* Create();

  // Load of the model's own files.
  void Init();
  // Reads the model file, then loads the texture through the texture registry. A refused model
  // keeps no arrays and draws nothing; a texture that fails leaves the model untextured.
  void Load(const char* modelPath, const char* texturePath);
  // Frees the arrays; the object stays.
  void Uninit();
  // Needs the OpenGL back-end's context.
  void Draw();

  const ObjData& GetData() const { return data_; }
  TextureInterface* GetTexture() const { return texture_; }
  // The spin angle in degrees that the next draw of any model uses.
  static std::int32_t GetSpinAngle() { return spinAngle_; }

 private:
  static std::int32_t spinAngle_;
  TextureInterface* texture_ = nullptr;  // owned by the texture registry
  ObjData data_;
};
