// The title scene: the title world seen through the yaw camera.
#pragma once
#include "platform/core/owned.h"
#include "scene/scene.h"

class CWorld;
class YawCamera;

class CTitle : public Scene {
 public:
  static Scene* Create();
  // Out of line: the members' types are complete only there.
  CTitle();
  ~CTitle() override;

  void Init() override;
  // Releases the world and deletes it and the camera.
  void Uninit() override;
  void Update() override;
  void Draw() override;
  void Digest(platform::Fnv1a& digest) const override;

  CWorld* GetWorld() const { return world_.get(); }
  YawCamera* GetCamera() const { return camera_; }

 private:
  YawCamera* camera_ = nullptr;
  Owned<CWorld> world_;
};
