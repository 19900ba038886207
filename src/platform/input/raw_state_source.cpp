// Selection of the raw state source.
#include "platform/input/raw_state_source.h"


namespace platform {
namespace {

RawStateSource* gInstalled = nullptr;

}  // namespace

RawStateSource& CurrentRawStateSource() {
  return gInstalled ? *gInstalled : SystemRawStateSource();
}

void SetRawStateSource(RawStateSource* source) { gInstalled = source; }

}  // namespace platform
