// Textures of the scenes' surfaces: the two grounds and the debug graph's backdrop.
#pragma once
#include "image.h"

namespace gen {

// field.jpg: rippled sea-floor sand with pebbles; tiles seamlessly (repeat and mirror).
Image FieldTexture();

// field001.jpg: the title world's ground, packed earth with patches of short grass; one copy
// covers one block of the field and tiles seamlessly with repeat and mirror addressing.
Image GroundTexture();

// background.jpg: a dark panel with a subtle grid laid out for the frame-time graph, which
// is drawn over the whole panel from a screen-sized picture: the 0 ms base line in the middle,
// a line every 10 ms below it, the 16 ms frame budget marked, a column every 32 samples.
Image BackgroundTexture();

// car000.png: a small red hatchback seen from its side on a light backdrop.
Image CarTexture();

}  // namespace gen
