// The glyph step shared by every string drawn: once as a text primitive for the
// vector export, once on screen in the 12-pixel bitmap font, at the current raster position.
#pragma once

#include <GL/freeglut.h>
#include <gl2ps.h>

#include <string>

namespace liveplot::gl {

inline void glyphs(const std::string& s) {
    gl2psText(s.c_str(), "Arial", 12);
    for (const char c : s) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, static_cast<unsigned char>(c));
}

}  // namespace liveplot::gl
