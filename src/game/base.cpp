// The grid report of every grid-aware object.
#include "game/base.h"

#include "game/object_map.h"

void Base::Init() {
  Model::Init();
  ReportToGrid();
}

void Base::Update() {
  ReportToGrid();
  Model::Update();
  previousPosition_ = position_;
}

void Base::ReportToGrid() { CObjectMap::Register(position_, typeCode_, this); }
