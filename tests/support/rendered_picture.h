// Pixels of an exported picture as its reader renders it: EPS and PDF by ghostscript at
// 72 dpi, SVG by librsvg (on white).
#pragma once

#include "support/gl_test.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace liveplot::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Origin bottom-left, as for the window.
    std::array<unsigned char, 3> at(int x, int y) const {
        const std::size_t k = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[k], rgb[k + 1], rgb[k + 2]};
    }
};

// Renders file (EPS, PDF or SVG) on a page of width x height points into a binary PPM
// beside it and reads it back; an empty picture when the reader fails.
inline Picture render(const std::string& file, int width = window_width, int height = window_height) {
    const std::string ppm = file + ".ppm";
    const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    const std::string command =
        svg ? "rsvg-convert -b white -w " + std::to_string(width) + " -h " + std::to_string(height) + " -o '" + file + ".png' '" + file + "' && convert '" + file + ".png' -alpha off 'ppm:" + ppm + "'"
            : "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -g" + std::to_string(width) + "x" +
                  std::to_string(height) + " -sOutputFile='" + ppm + "' '" + file + "'";
    Picture pic;
    if (std::system(command.c_str()) != 0) return pic;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic;
    auto skip_comments = [&in] {
        while ((in >> std::ws).peek() == '#') in.ignore(1 << 20, '\n');
    };
    skip_comments();
    in >> pic.width;
    skip_comments();
    in >> pic.height;
    skip_comments();
    in >> maximum;
    in.get();
    pic.rgb.resize(static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height) * 3);
    in.read(reinterpret_cast<char*>(pic.rgb.data()), static_cast<std::streamsize>(pic.rgb.size()));
    if (magic != "P6" || !in) pic = {};
    return pic;
}

}  // namespace liveplot::test
