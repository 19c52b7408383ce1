// What the X server's resources say about drawing: the scale of a high-resolution screen.
#pragma once

namespace liveplot {

// The scale an X resource string (the server's RESOURCE_MANAGER text, "name:\tvalue"
// lines) asks for: Xft.dpi / 96; 1 for no string, no Xft.dpi, or one that is not a
// number between 24 and 96 x max_scale.
double scale_of_resources(const char* resources);

}  // namespace liveplot
