// The player tank: a .x mesh steered over the ground with W, A, S and D, one step per tick.
#pragma once
#include "math/vector3.h"
#include "render/matrix.h"

class Mesh3DObject;
class MeshRenderer3D;

class CPlayer {
 public:
  static constexpr const char* kMeshPath = "data\\model\\m1_abrams\\m1abrams_all_s.x";
  // How far one tick of a held key moves the tank.
  static constexpr float kStep = 0.1f;

  static CPlayer* Create();

  // Loads the mesh (a second Init replaces what the first made); a mesh that cannot be loaded
  // leaves one line naming its file in the log, and the player is then never drawn.
  void Init(const char* meshPath = kMeshPath);
  void Uninit();
  void Update();
  void Draw();

  Vector3* GetPosition() { return &position_; }
  void SetPosition(const Vector3& position) { position_ = position; }
  const Matrix& GetWorld() const { return world_; }
  bool IsDrawable() const { return meshRenderer_ != nullptr; }

 private:
  void Steer();

  MeshRenderer3D* meshRenderer_ = nullptr;
  Mesh3DObject* mesh_ = nullptr;  // owned
  Vector3 position_;
  Matrix world_;
};
