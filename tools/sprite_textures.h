// Textures with an opacity plane for the camera-facing and screen-fixed sprites of the demo
// scene: each is a shape on a transparent ground, not a filled square.
#pragma once
#include "image.h"

namespace gen {

// draw00.png: a map pin pointing down, amber with a dark rim and a white dot; drawn above the
// tank it marks where the tank stands.
Image MarkerTexture();

// demo_panel.png: a translucent dark panel with rounded corners, a light rim, a title strip and
// three gauge bars.
Image PanelTexture();

// demo_icon.png: a round compass with its north needle up, transparent outside the dial.
Image IconTexture();

}  // namespace gen
