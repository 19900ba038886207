// The play scene: the object map grid with a fixed model and two blocks under a fixed camera.
// Enter launches the first block toward the second; from then on the grid's squeeze and
// line-up reactions move, turn and light up the pieces.
#pragma once
#include "platform/core/owned.h"
#include "platform/input/input_states.h"
#include "scene/scene.h"

class Base;
class CMeshField;
class CObjectMap;

class CVirtual : public Scene {
 public:
  static constexpr int kObjectCount = 100;
  static constexpr int kLaunchKey = platform::DIK_RETURN;

  static Scene* Create();
  // Out of line: the members' types are complete only there.
  CVirtual();
  ~CVirtual() override;

  void Init() override;
  void Uninit() override;
  void Update() override;
  void Draw() override;
  void Digest(platform::Fnv1a& digest) const override;

  // The scene's pieces, for inspection: the fixed model and objects 0 (launched) and 1.
  Base* GetFixedModel() const { return fixedModel_.get(); }
  Base* GetObject(int index) const { return objects_[index].get(); }
  CMeshField* GetMeshField() const { return meshField_.get(); }

 private:
  Owned<CMeshField> meshField_;
  CObjectMap* objectMap_ = nullptr;
  Owned<Base> fixedModel_;
  Owned<Base> objects_[kObjectCount];
};
