// Raster output: the picture read back from the framebuffer, encoded as PNG.
#pragma once

#include <cstdio>
#include <vector>

namespace liveplot {

// Tightly packed 8-bit RGB pixels, rows from the bottom up as OpenGL reads them.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

// Whether the image has a size and holds exactly its width x height pixels.
bool well_formed(const RgbImage& image);

// The lower-left width x height pixels of the picture just drawn: the draw buffer of
// the bound draw framebuffer (a window's back buffer, or a framebuffer object's colour
// buffer), read after glFinish; a multisampled framebuffer object is first resolved into
// the single-sampled one bound for reading beside it. Every pixel-pack setting, the pack buffer, the read
// buffer and the read framebuffer are as the caller left them afterwards.
RgbImage read_framebuffer(int width, int height);
// The same into an image whose pixel storage is kept from frame to frame.
void read_framebuffer(int width, int height, RgbImage& image);

// Writes the image as an 8-bit RGB PNG, top row first; false when libpng reports an error.
bool write_png(std::FILE* file, const RgbImage& image);
// A PNG in memory of width x height 8-bit RGBA pixels given bottom row first (as OpenGL
// keeps them); empty when libpng reports an error.
std::vector<unsigned char> encode_png_rgba(const unsigned char* pixels, int width, int height);

}  // namespace liveplot
