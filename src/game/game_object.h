// The root of the play scene's objects: a transform with its world matrix, an optional parent
// and the four per-tick operations (empty here).
#pragma once
#include "math/vector3.h"
#include "render/matrix.h"

class GameObject {
 public:
  GameObject() = default;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  virtual ~GameObject() = default;

  virtual void Init() {}
  virtual void Uninit() {}
  virtual void Update() {}
  virtual void Draw() {}

  void SetParent(GameObject* parent) { parent_ = parent; }
  // World matrix = world matrix x the parent's world matrix, when there is a parent.
  void ApplyParent();

  const Vector3& GetPosition() const { return position_; }
  const Vector3& GetRotation() const { return rotation_; }
  const Vector3& GetScale() const { return scale_; }
  const Matrix& GetWorld() const { return world_; }
  void SetPosition(const Vector3& position) { position_ = position; }
  void SetRotation(const Vector3& rotation) { rotation_ = rotation; }
  void SetScale(const Vector3& scale) { scale_ = scale; }

 protected:
  Matrix world_;
  GameObject* parent_ = nullptr;
  Vector3 position_;
  Vector3 rotation_;  // radians; only y (yaw) reaches the world matrix
  Vector3 scale_{1.0f, 1.0f, 1.0f};
};
