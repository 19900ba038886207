// A game object drawn as a mesh loaded from an .x file, through a mesh renderer that always
// draws the object's current mesh with its current world matrix.
#pragma once
#include "game/game_object.h"

class Mesh3DObject;
class MeshRenderer3D;

class Model : public GameObject {
 public:
  // Creates the mesh renderer.
  void Init() override;
  // Releases and deletes the mesh (and the mesh renderer).
  void Uninit() override;
  // Rebuilds the world matrix: scale, then yaw, then translation.
  void Update() override;
  // Nothing before Init or after Uninit.
  void Draw() override;

  // What the factories do: a new mesh loaded from the .x file (a failed load leaves it empty,
  // silently) and the object placed.
  void Setup(const char* path, const Vector3& position, const Vector3& rotation, const Vector3& scale);

 private:
  MeshRenderer3D* meshRenderer_ = nullptr;
  Mesh3DObject* mesh_ = nullptr;
};
