// Mesh loading, world-matrix rebuild and drawing of a model.
#include "game/model.h"

#include "render/mesh3d_object.h"
#include "render/mesh_renderer.h"

void Model::Setup(const char* path, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
  mesh_ = Mesh3DObject::CreateMesh();
  mesh_->Load(path);
  position_ = position;
  rotation_ = rotation;
  scale_ = scale;
}

// The renderer is given the addresses of mesh_ and world_, so later Update rebuilds and a reset
// mesh_ reach it without a new renderer.
void Model::Init() { meshRenderer_ = MeshRenderer3D::Create(&mesh_, &world_); }

// Draw does nothing afterwards, because it checks the renderer pointer cleared here.
void Model::Uninit() {
  if (mesh_) {
    mesh_->Release();
    delete mesh_;
    mesh_ = nullptr;
  }
  delete meshRenderer_;
  meshRenderer_ = nullptr;
}

void Model::Update() {
  world_.SetIdentity();
  world_.Scale(scale_);
  world_.Rotate(rotation_);
  world_.Translate(position_);
}

void Model::Draw() {
  if (meshRenderer_) meshRenderer_->Draw();
}
