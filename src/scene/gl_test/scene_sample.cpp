// The OpenGL test scene's four operations over its sample object and model.
#include "scene/gl_test/scene_sample.h"

#include "model/opengl/obj_model.h"
#include "scene/gl_test/sample_object.h"

Scene* CSceneSample::Create() { return new CSceneSample(); }

void CSceneSample::Init() {
  sampleObject_ = CSampleObject::Create();
  sampleObject_->Init();
  model_ = CObjModel::Create();
  model_->Init();
}

void CSceneSample::Uninit() {
  sampleObject_->Uninit();
  delete sampleObject_;
  sampleObject_ = nullptr;
  model_->Uninit();
  delete model_;
  model_ = nullptr;
}

void CSceneSample::Update() { sampleObject_->Update(); }

void CSceneSample::Draw() {
  sampleObject_->Draw();
  model_->Draw();
}
