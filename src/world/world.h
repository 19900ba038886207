// The title world: the ground, the ink smoke and three models playing a short sequence. Two
// scallops slide toward each other; when they meet, the octopus starts to rise out of one
// burst of ink.
#pragma once
#include <cstdint>

#include "math/vector3.h"
#include "platform/core/owned.h"
#include "platform/core/fnv1a.h"

class CField;
class CSmoke;
class CSceneModel;

class CWorld {
 public:
  static constexpr float kScallopStart = 200.0f;
  // A scallop moves while it is farther out than this.
  static constexpr float kScallopStop = 10.0f;
  static constexpr int kBurstParticles = 1000;
  static constexpr Vector3 kBurstPosition{0.0f, 0.0f, 15.0f};

  // A new world, initialised.
  static CWorld* Create();
  // Out of line: the members' types are complete only there.
  CWorld();
  ~CWorld();

  void Init();
  // One step of the sequence, then the members' own updates.
  void Update();
  // Field, octopus, the two scallops, then the smoke over them all.
  void Draw();
  // Releases and deletes every member.
  void Uninit();

  CField* GetField() const { return field_.get(); }
  CSmoke* GetSmoke() const { return smoke_.get(); }
  CSceneModel* GetOctupas() const { return octupas_.get(); }
  CSceneModel* GetHotate(int i) const { return (i == 0 ? hotateLeft_ : hotateRight_).get(); }

  // Updates of every world in this run in which the scallops stood met; the burst comes with
  // the first, so it happens once per run. The count stops at the largest 32-bit value.
  static std::int32_t GetMeetingCount();
  // The count is the run's, not a world's: tests that need a given count set it and put it back.
  static void SetMeetingCount(std::int32_t count);

  // Adds the models' places, the meeting count and the smoke to a state digest.
  void Digest(platform::Fnv1a& digest) const;

 private:
  void StepSequence();

  Owned<CField> field_;
  Owned<CSmoke> smoke_;
  Owned<CSceneModel> octupas_;
  Owned<CSceneModel> hotateLeft_;
  Owned<CSceneModel> hotateRight_;
};
