// The OpenGL test scene: the fixed view of its sample object and the spinning OBJ model. It runs
// on the OpenGL back-end only.
#pragma once
#include "scene/scene.h"

class CObjModel;
class CSampleObject;

class CSceneSample : public Scene {
 public:
  static Scene* Create();

  void Init() override;
  // Uninitialises and deletes the sample object and the model.
  void Uninit() override;
  void Update() override;
  void Draw() override;
  RendererKind GetRendererKind() const override { return kRendererOpenGL; }

  CObjModel* GetModel() const { return model_; }

 private:
  CSampleObject* sampleObject_ = nullptr;
  CObjModel* model_ = nullptr;
};
