// Filled contours of a surface: bands turned into triangles by the GLU tessellator when
// their data change, drawn in the colour of each band's middle value on every redraw.
#include "surfaces/filled_contour.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"
#include "frame/color_limits.h"
#include "surfaces/contour_labels.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <deque>
#include <memory>

namespace liveplot {

namespace {

// The fill lies behind the plane of lines and text, so that lines drawn before it (the
// grid) or after it stay on top on screen, and the export's depth sort puts it first.
constexpr float fill_depth = -0.5f;

// Triangles of one band's rings (outer boundaries and holes, any nesting) by the nonzero
// winding rule. The edge-flag callback makes the tessellator emit separate triangles only.
class BandTessellator {
public:
    BandTessellator() : tess_(gluNewTess(), &gluDeleteTess) {
        if (!tess_) return;
        GLUtesselator* t = tess_.get();
        gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(t, 0, 0, 1);
        gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&ignore_begin));
        gluTessCallback(t, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&ignore_edge_flag));
        gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&vertex));
        gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&ignore_end));
        gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&combine));
        gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&error));
    }

    // x, y of three vertices per triangle; empty when the tessellator gives up.
    Sequence triangles(const FilledBand& band) {
        Sequence out;
        if (!tess_ || band.rings.empty()) return out;
        std::size_t total = 0;
        for (const auto& ring : band.rings) total += ring.size();
        points_.clear();
        points_.reserve(total);  // the tessellator keeps pointers into it
        extra_.clear();
        out_ = &out;
        failed_ = false;
        GLUtesselator* t = tess_.get();
        gluTessBeginPolygon(t, this);
        for (const auto& ring : band.rings) {
            gluTessBeginContour(t);
            for (const auto& p : ring) {
                points_.push_back({p[0], p[1], 0});
                gluTessVertex(t, points_.back().data(), points_.back().data());
            }
            gluTessEndContour(t);
        }
        gluTessEndPolygon(t);
        out_ = nullptr;
        if (failed_ || out.size() % 6 != 0) out.clear();
        return out;
    }

private:
    using Vertex = std::array<GLdouble, 3>;

    static void ignore_begin(GLenum, void*) {}
    static void ignore_edge_flag(GLboolean, void*) {}
    static void ignore_end(void*) {}
    static void vertex(void* v, void* self) {
        const auto* p = static_cast<const GLdouble*>(v);
        Sequence& out = *static_cast<BandTessellator*>(self)->out_;
        out.push_back(p[0]);
        out.push_back(p[1]);
    }
    // Where rings touch or cross, the tessellator asks for a vertex of its own.
    static void combine(GLdouble coords[3], void*[4], GLfloat[4], void** made, void* self) {
        auto& extra = static_cast<BandTessellator*>(self)->extra_;
        extra.push_back({coords[0], coords[1], coords[2]});
        *made = extra.back().data();
    }
    static void error(GLenum, void* self) { static_cast<BandTessellator*>(self)->failed_ = true; }

    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tess_;
    std::vector<Vertex> points_;
    std::deque<Vertex> extra_;  // stable addresses
    Sequence* out_ = nullptr;
    bool failed_ = false;
};

}  // namespace

void refresh_filled_contour(Surface& s) {
    const Sequence& x = first_row(s.X);
    const Sequence& y = first_row(s.Y);
    s.bands = filled_contours(x, y, s.Z, s.levels);
    s.band_triangles.clear();
    BandTessellator tessellator;
    for (const FilledBand& band : s.bands) s.band_triangles.push_back(tessellator.triangles(band));
    s.band_lines = filled_contour_lines(x, y, s.Z, s.levels);
}

void forget_filled_contour(Surface& s) {
    s.bands.clear();
    s.band_triangles.clear();
    s.band_lines.clear();
}

void Plotter::draw_filled_contour() {
    const Surface* s = current_surface_record();
    const Axes* a = current_axes_record();
    if (!s || !a) return;
    const UnitMap mx = unit_map_x(*a), my = unit_map_y(*a);
    const std::size_t n = std::min(s->bands.size(), s->band_triangles.size());
    const ValueSpan span = colour_span(*a);
    for (std::size_t b = 0; b < n; ++b) {
        const FilledBand& band = s->bands[b];
        const Color k = value_to_color(band.lower / 2 + band.upper / 2, span.lo, span.hi);
        glColor3f(k[0], k[1], k[2]);
        const Sequence& t = s->band_triangles[b];
        glBegin(GL_TRIANGLES);
        for (std::size_t i = 0; i + 1 < t.size(); i += 2) glVertex3f(mx(t[i]), my(t[i + 1]), fill_depth);
        glEnd();
    }
    if (s->edge_color == "none") return;
    gl::stipple_off();
    gl::line_width(s->line_width);
    const Color e = color_spec_to_rgb(s->edge_color);
    glColor3f(e[0], e[1], e[2]);
    draw_level_lines(*this, s->band_lines, s->show_text == "on");
}

}  // namespace liveplot
