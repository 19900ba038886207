// The title world's members, their order of drawing and release, and the scripted sequence.
#include "world/world.h"

#include <initializer_list>
#include <limits>

#include "effects/smoke.h"
#include "world/field.h"
#include "world/scene_model.h"

namespace {

// Program-wide on purpose: a later world replays the approach, but not the burst.
std::int32_t gMeetingCount = 0;

Owned<CSceneModel> NewModel(const SceneModelPreset& preset) {
  Owned<CSceneModel> model(new CSceneModel(preset));
  model->Init();
  return model;
}

}  // namespace

CWorld* CWorld::Create() {
  CWorld* world = new CWorld();
  world->Init();
  return world;
}

CWorld::CWorld() = default;
CWorld::~CWorld() = default;

std::int32_t CWorld::GetMeetingCount() { return gMeetingCount; }

void CWorld::SetMeetingCount(std::int32_t count) { gMeetingCount = count; }

void CWorld::Init() {
  field_.reset(new CField());
  field_->Init();  // a field that failed to build draws nothing; the world goes on
  smoke_.reset(new CSmoke());
  smoke_->Init();
  octupas_ = NewModel(CSceneModel::kOctupas);
  hotateLeft_ = NewModel(CSceneModel::kHotate);
  hotateLeft_->SetPosition(Vector3(-kScallopStart, 0.0f, 0.0f));
  hotateRight_ = NewModel(CSceneModel::kHotate);
  hotateRight_->SetPosition(Vector3(kScallopStart, 0.0f, 0.0f));
}

void CWorld::StepSequence() {
  if (hotateLeft_->GetPosition()->x <= -kScallopStop) hotateLeft_->Move(Vector3(1.0f, 0.0f, 0.0f));
  if (hotateRight_->GetPosition()->x >= kScallopStop) {
    hotateRight_->Move(Vector3(-1.0f, 0.0f, 0.0f));
    return;
  }
  octupas_->Move(Vector3(0.0f, 1.0f, 0.0f));
  // Saturated after 2^31 - 1 meetings (over a year at 60 updates a second) rather than overflowing.
  if (gMeetingCount == std::numeric_limits<std::int32_t>::max()) return;
  // The burst belongs to the update on which the counter becomes 1. Testing the counter on
  // every update instead would make a later world, created while the counter still stood at 1,
  // emit a burst on each update of its approach.
  if (++gMeetingCount == 1) {
    for (int i = 0; i < kBurstParticles; ++i) smoke_->Emit(kBurstPosition);
  }
}

void CWorld::Update() {
  StepSequence();
  smoke_->Update();
  octupas_->Update();
  hotateLeft_->Update();
  hotateRight_->Update();
}

void CWorld::Draw() {
  field_->Draw();
  octupas_->Draw();
  hotateLeft_->Draw();
  hotateRight_->Draw();
  smoke_->Draw();
}

void CWorld::Uninit() {
  field_.reset();
  smoke_.reset();
  octupas_.reset();
  hotateLeft_.reset();
  hotateRight_.reset();
}

void CWorld::Digest(platform::Fnv1a& digest) const {
  for (CSceneModel* model : {octupas_.get(), hotateLeft_.get(), hotateRight_.get()}) {
    digest.AddValue(*model->GetPosition());
    digest.AddValue(*model->GetRotation());
  }
  digest.AddValue(GetMeetingCount());
  smoke_->Digest(digest);
}
