// Which device draws: the fixed-function one on a compatibility OpenGL context, or the
// programmable-pipeline one on an OpenGL 3.3 core or an OpenGL ES 3.0 context. Chosen once at
// start (--device, or TARKVANE_DEVICE for tests); every device made afterwards is of that kind.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::gfx {

enum class DeviceKind { kFixed, kCore, kEs };

inline constexpr DeviceKind kDeviceKinds[] = {DeviceKind::kFixed, DeviceKind::kCore, DeviceKind::kEs};
// What a run uses unless told otherwise: the fixed-function device on the desktop, the ES one
// in the browser, whose WebGL2 is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
inline constexpr DeviceKind kDefaultDeviceKind = DeviceKind::kEs;
#else
inline constexpr DeviceKind kDefaultDeviceKind = DeviceKind::kFixed;
#endif

// "fixed", "core" or "es".
const char* DeviceKindName(DeviceKind kind);
std::optional<DeviceKind> ParseDeviceKind(std::string_view name);

// The kind devices are made of from now on.
void ChooseDeviceKind(DeviceKind kind);
// The chosen kind; before any choice, the one TARKVANE_DEVICE names, else the fixed-function one.
DeviceKind ChosenDeviceKind();
// Reads TARKVANE_DEVICE; false with the reason when it names no kind.
bool DeviceKindFromEnvironment(DeviceKind* kind, std::string* error);

// Whether a context for devices of this kind can be had here: makes one on a hidden window and
// lets both go. False with the reason when it cannot.
bool DeviceKindAvailable(DeviceKind kind, std::string* error);

}  // namespace platform::gfx
