// Saving one file of every format save writes, each checked by how it starts.
#pragma once

#include "support/gl_test.h"
#include "window/png_reader.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace liveplot::test {

struct SavedFile {
    const char* file;
    const char* starts_with;
};

inline constexpr std::array<SavedFile, 7> saved_files = {{
    {"a.eps", "%!PS-Adobe-3.0 EPSF-3.0"}, {"a.pdf", "%PDF-"}, {"a.svg", "<?xml"},
    {"a.ps", "%!PS-Adobe-3.0"},          {"a.pgf", "% Title"}, {"a.tex", "% Title"},
    {"a.png", "\x89PNG\r\n"},
}};

// Saves every format at 320 x 200 into dir: each file starts as its format does, at
// its size, and nothing else (no temporary) is left in the folder.
inline void expect_every_format_saved(Plotter& plotter, const ScratchDir& dir) {
    for (const auto& c : saved_files) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(save(plotter, c.file, 320, 200));
        EXPECT_EQ(dir.read(c.file).rfind(c.starts_with, 0), 0u);
    }
    EXPECT_NE(dir.read("a.eps").find("%%BoundingBox: 0 0 320 200"), std::string::npos);
    const DecodedPng png = read_png("a.png");
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(entries(dir.path()).size(), saved_files.size());
}

}  // namespace liveplot::test
