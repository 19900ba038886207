// Video textures: until video playback exists, no file can be opened as one.
#include "video/video_texture.h"

HRESULT LoadVideoTexture(const char*, platform::gfx::Texture**) { return E_FAIL; }
