// The title scene: the title world seen through the yaw camera.
#pragma once
#include "scene/scene.h"

class CWorld;
class YawCamera;

class CTitle : public Scene {
 public:
  static Scene* Create();

  void Init() override;
  // Releases the world and deletes it and the camera.
  void Uninit() override;
  void Update() override;
  void Draw() override;
  void Digest(platform::Fnv1a& digest) const override;

  CWorld* GetWorld() const { return world_; }
  YawCamera* GetCamera() const { return camera_; }

 private:
  YawCamera* camera_ = nullptr;
  CWorld* world_ = nullptr;
};
