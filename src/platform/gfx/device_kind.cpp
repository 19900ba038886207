// The device kind chosen for the process, and its names.
#include "platform/gfx/device_kind.h"

#include <cstdlib>

namespace platform::gfx {
namespace {

// Stays empty until ChooseDeviceKind is called; while it is empty, ChosenDeviceKind reads the
// environment again on each call.
std::optional<DeviceKind> gChosen;

}  // namespace

const char* DeviceKindName(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::kCore: return "core";
    case DeviceKind::kEs: return "es";
    // kFixed and any value outside the enum both get the name "fixed".
    default: return "fixed";
  }
}

std::optional<DeviceKind> ParseDeviceKind(std::string_view name) {
  // Parsing goes back through DeviceKindName, so only the exact lower-case names match; "Core"
  // gives nullopt.
  for (DeviceKind kind : kDeviceKinds) {
    if (name == DeviceKindName(kind)) return kind;
  }
  return std::nullopt;
}

void ChooseDeviceKind(DeviceKind kind) { gChosen = kind; }

bool DeviceKindFromEnvironment(DeviceKind* kind, std::string* error) {
  const char* value = std::getenv("TARKVANE_DEVICE");
  // An unset or empty variable is not an error and picks the default.
  if (!value || !*value) {
    *kind = kDefaultDeviceKind;
    return true;
  }
  const std::optional<DeviceKind> parsed = ParseDeviceKind(value);
  if (!parsed) {
    *error = "TARKVANE_DEVICE names no device: '" + std::string(value) + "' (fixed, core or es)";
    return false;
  }
  *kind = *parsed;
  return true;
}

DeviceKind ChosenDeviceKind() {
  if (gChosen) return *gChosen;
  DeviceKind kind = kDefaultDeviceKind;
  std::string ignored;
  // On a bad value, kind is left at the default and the reason is dropped, because
  // DeviceKindFromEnvironment writes kind only on success.
  DeviceKindFromEnvironment(&kind, &ignored);
  return kind;
}

}  // namespace platform::gfx
