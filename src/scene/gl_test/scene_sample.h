// The OpenGL test scene: the fixed view of its sample object and the spinning OBJ model. It runs
// on the OpenGL back-end only.
#pragma once
#include "platform/core/owned.h"
#include "scene/scene.h"

class CObjModel;
class CSampleObject;

class CSceneSample : public Scene {
 public:
  static Scene* Create();
  // Out of line: the members' types are complete only there.
  CSceneSample();
  ~CSceneSample() override;

  void Init() override;
  // Uninitialises and deletes the sample object and the model.
  void Uninit() override;
  void Update() override;
  void Draw() override;
  RendererKind GetRendererKind() const override { return kRendererOpenGL; }

  CObjModel* GetModel() const { return model_.get(); }

 private:
  Owned<CSampleObject> sampleObject_;
  Owned<CObjModel> model_;
};
