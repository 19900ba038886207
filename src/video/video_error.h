// The error box of video playback.
#pragma once

// Formats like printf (at most 1023 characters; longer texts are cut) and shows the text in an
// error box with the video caption and no owner.
void ShowVideoError(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline constexpr const char* kVideoErrorCaption = "DirectShow Texture3D9 Sample";
