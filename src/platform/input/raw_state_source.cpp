// Selection of the raw state source.
#include "platform/input/raw_state_source.h"

#include "platform/input/sdl_raw_state_source.h"

namespace platform {
namespace {

RawStateSource* gInstalled = nullptr;

}  // namespace

RawStateSource& CurrentRawStateSource() {
  if (gInstalled) return *gInstalled;
  static SdlRawStateSource system;
  return system;
}

void SetRawStateSource(RawStateSource* source) { gInstalled = source; }

}  // namespace platform
