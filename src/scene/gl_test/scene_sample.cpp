// The OpenGL test scene's four operations over its sample object and model.
#include "scene/gl_test/scene_sample.h"

#include "model/opengl/obj_model.h"
#include "scene/gl_test/sample_object.h"

Scene* CSceneSample::Create() { return new CSceneSample(); }

CSceneSample::CSceneSample() = default;
CSceneSample::~CSceneSample() = default;

// The sample object is created and initialised first, so its texture is loaded before the model's
// Init.
void CSceneSample::Init() {
  sampleObject_.reset(CSampleObject::Create());
  sampleObject_->Init();
  model_.reset(CObjModel::Create());
  model_->Init();
}

void CSceneSample::Uninit() {
  sampleObject_.reset();
  model_.reset();
}

void CSceneSample::Update() { sampleObject_->Update(); }

// The sample object's Draw sets the projection, camera, material and lighting, so it must come
// before the model's draw.
void CSceneSample::Draw() {
  sampleObject_->Draw();
  model_->Draw();
}
