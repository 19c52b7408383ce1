// Reads a PNG back with libpng's simplified interface, for comparing pixels.
#pragma once

#include <png.h>

#include <string>
#include <vector>

namespace liveplot::test {

struct DecodedPng {
    bool ok = false;
    int width = 0, height = 0;
    unsigned format = 0;                // the file's own pixel format (PNG_FORMAT_FLAG_*)
    std::vector<unsigned char> rgb;     // top row first
};

inline DecodedPng read_png(const std::string& path) {
    DecodedPng d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
    d.format = image.format;
    image.format = PNG_FORMAT_RGB;
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    d.ok = png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr) != 0;
    return d;
}

}  // namespace liveplot::test
