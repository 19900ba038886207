// Video files played into a texture: the entry the Direct3D 9 texture loader calls for ".avi".
#pragma once
#include "platform/gfx/device.h"

// Opens the video and stores the texture its frames are written into at *texture. Playback is not
// built yet: every call fails with E_FAIL and leaves *texture untouched, so the texture loader
// reports the file as not loadable.
HRESULT LoadVideoTexture(const char* name, platform::gfx::Texture** texture);
