// Placed strings on screen (atlas quads) and in exports (gl2ps text).
#define GL_GLEXT_PROTOTYPES  // glWindowPos3f
#include "text/text_drawing.h"

#include "text/export_text.h"
#include "text/fonts.h"
#include "text/layout.h"
#include "window/offscreen_context.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace liveplot::text {

namespace {

// Texture names belong to one GL context: a window's and the offscreen one of pictures
// for files each keep an atlas texture of their own.
struct AtlasTexture {
    // Compared with current_gl_context() to find this context's entry; a name of 0 means no
    // texture has been generated for it yet.
    const void* context = nullptr;
    GLuint name = 0;
};
// One entry per context that has drawn text, searched linearly by bind_atlas and emptied only by
// forget_gl_objects.
std::vector<AtlasTexture> atlas_textures;
// Where the atlas went last: a context that missed that upload takes the whole image.
const void* uploaded_to = nullptr;

// Interleaved for the three client arrays in draw_quads: window position, atlas texture
// coordinate, and colour with alpha, all read with a stride of sizeof(TextVertex).
struct TextVertex {
    float x, y, z;
    float s, t;
    float r, g, b, a;
};

// The atlas texture of the current context, with the changed rows uploaded.
void bind_atlas() {
    Atlas& a = atlas();
    // Atlas rows are tightly packed single bytes, so these settings make GL read them as stored,
    // whatever pixel store state the caller left; draw_quads pushes the client pixel store first,
    // so the caller gets its own back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    const void* context = current_gl_context();
    auto texture = std::find_if(atlas_textures.begin(), atlas_textures.end(),
                                [&](const AtlasTexture& t) { return t.context == context; });
    // A context seen for the first time gets an entry with name 0, which the next branch turns
    // into a texture.
    if (texture == atlas_textures.end()) texture = atlas_textures.insert(atlas_textures.end(), {context, 0});
    // A missing name, or one the context no longer holds as a texture, is made again and takes the
    // whole atlas image.
    if (texture->name == 0 || glIsTexture(texture->name) == GL_FALSE) {
        glGenTextures(1, &texture->name);
        glBindTexture(GL_TEXTURE_2D, texture->name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Only coverage is stored; with GL_MODULATE in draw_quads the vertex colour gives each
        // glyph its colour and the texel its alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, Atlas::side, Atlas::side, 0, GL_ALPHA, GL_UNSIGNED_BYTE, a.pixels);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture->name);
        // Only the dirty band when this context took the last upload; otherwise all Atlas::side
        // rows, since rows added while another context was current may be missing here.
        const int top = uploaded_to == context ? a.dirty_top : 0;
        const int bottom = uploaded_to == context ? a.dirty_bottom : Atlas::side;
        // No changed rows: nothing is uploaded, and uploaded_to and the atlas's upload marks are
        // left as they are.
        if (top >= bottom) return;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, Atlas::side, bottom - top, GL_ALPHA, GL_UNSIGNED_BYTE,
                        a.pixels + static_cast<std::ptrdiff_t>(top) * Atlas::side);
    }
    // Recorded after either branch, so the next call knows whether this context already holds
    // every row outside the next dirty band.
    uploaded_to = context;
    mark_atlas_uploaded();
}

// Rotation by an angle in degrees, counter-clockwise with y pointing up; an angle of 0 keeps the
// identity without calling cos or sin.
struct Turn {
    float c = 1, s = 0;
    explicit Turn(float degrees) {
        if (degrees == 0) return;
        const double a = degrees * std::numbers::pi / 180;
        // In float, 90 degrees gives c of about -4.4e-8 before the snapping below turns it into 0.
        c = static_cast<float>(std::cos(a));
        s = static_cast<float>(std::sin(a));
        // Quarter turns stay exact, so their glyphs stay on whole pixels.
        if (std::fabs(c) < 1e-6f) c = 0;
        if (std::fabs(s) < 1e-6f) s = 0;
    }
    // Turns an offset about the origin, (x, y) to (x c - y s, x s + y c); at 90 degrees (10, 0)
    // becomes (0, 10).
    std::array<float, 2> operator()(float x, float y) const { return {x * c - y * s, x * s + y * c}; }
};

// The alignment offset is measured in the string's own unturned frame, so it is turned with the
// string before being added to the anchor; depth passes through unchanged.
std::array<float, 3> origin_for(const QueuedText& t, const TextBlock& b) {
    const Offset off = alignment_offset(b, t.look);
    const auto d = Turn(t.look.angle)(off.x, off.y);
    return {t.position[0] + d[0], t.position[1] + d[1], t.position[2]};
}

// The quads of one string, appended to v.
void append_quads(const QueuedText& t, const TextBlock& b, std::vector<TextVertex>& v) {
    const std::array<float, 3> o = origin_for(t, b);
    const Turn turn(t.look.angle);
    // On whole pixels, so unturned glyphs map texel to pixel.
    const float ox = std::round(o[0]), oy = std::round(o[1]);
    const float z = 1 - 2 * o[2];  // window depth back to the eye coordinate of the pixel view
    const float inv = 1.0f / static_cast<float>(Atlas::side);
    for (const Piece& p : b.pieces) {
        // The pen moves along the piece's baseline in unturned pixels, by every glyph's advance,
        // including zero-width glyphs such as a space that add no quad.
        float pen = p.x;
        for (const char32_t c : p.chars) {
            const Glyph& g = glyph(p.face, c, p.size);
            if (g.width > 0) {
                // Pen and baseline are rounded before the bearing is added, so each bitmap starts
                // on a whole pixel; top is the height above the baseline, so y1 is the upper edge.
                const float x0 = std::round(pen) + static_cast<float>(g.left);
                const float y1 = std::round(p.y) + static_cast<float>(g.top);
                const float x1 = x0 + static_cast<float>(g.width), y0 = y1 - static_cast<float>(g.height);
                // Atlas rows count down from a glyph's top row, so the lower corners (y0) take t1
                // and the upper ones t0.
                const float s0 = static_cast<float>(g.atlas_x) * inv, s1 = static_cast<float>(g.atlas_x + g.width) * inv;
                const float t0 = static_cast<float>(g.atlas_y) * inv, t1 = static_cast<float>(g.atlas_y + g.height) * inv;
                const auto corner = [&](float x, float y, float s, float tt) {
                    const auto d = turn(x, y);
                    v.push_back({ox + d[0], oy + d[1], z, s, tt, t.color[0], t.color[1], t.color[2], 1});
                };
                // Counter-clockwise from the bottom left, four vertices per quad as GL_QUADS takes
                // them.
                corner(x0, y0, s0, t1);
                corner(x1, y0, s1, t1);
                corner(x1, y1, s1, t0);
                corner(x0, y1, s0, t0);
            }
            pen += g.advance;
        }
    }
}

void draw_quads(const std::vector<TextVertex>& v, int window_w, int window_h) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT |
                 GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT | GL_CLIENT_PIXEL_STORE_BIT);
    glPushMatrix();
    glViewport(0, 0, window_w, window_h);
    glLoadIdentity();
    // With z = 1 - 2 * depth from append_quads, window depth 0 maps to eye z 1, the near plane,
    // and depth 1 to the far plane, so each string keeps its queued depth.
    glOrtho(0, window_w, 0, window_h, -1, 1);
    glEnable(GL_TEXTURE_2D);
    bind_atlas();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is not written, so glyph edges blended earlier in the batch never hide later ones by
    // depth.
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    const auto stride = static_cast<GLsizei>(sizeof(TextVertex));
    // Reads v[0], so v must hold at least one vertex; draw_on_screen calls only then.
    glVertexPointer(3, GL_FLOAT, stride, &v[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &v[0].s);
    glColorPointer(4, GL_FLOAT, stride, &v[0].r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(v.size()));
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

// The quads of a frame's strings: the storage serves every frame.
std::vector<TextVertex> quad_vertices;

void draw_on_screen(const std::vector<QueuedText>& texts, int window_w, int window_h) {
    if (!fonts_available()) return;
    std::vector<TextVertex>& v = quad_vertices;
    // A full atlas starts again part way through: the quads laid before point into
    // what it held, so the batch is laid again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before laying out: if any string refilled the atlas, the quads of earlier strings
        // point at glyphs that are gone, and every string is laid again; the second attempt is
        // drawn whatever happens.
        const unsigned generation = atlas().generation;
        v.clear();
        for (const QueuedText& t : texts) append_quads(t, *laid_out(t.text, t.look), v);
        if (atlas().generation == generation) break;
    }
    if (!v.empty()) draw_quads(v, window_w, window_h);
}

void draw_for_export(const std::vector<QueuedText>& texts, int window_w, int window_h) {
    // gl2ps leaves out text placed outside the viewport.
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, window_w, window_h);
    for (const QueuedText& t : texts) {
        const std::shared_ptr<const TextBlock> kept = laid_out(t.text, t.look);
        const TextBlock& b = *kept;
        // An empty block has nothing to export and leaves no bitmap.
        if (b.pieces.empty()) continue;
        const std::array<float, 3> o = origin_for(t, b);
        glColor3f(t.color[0], t.color[1], t.color[2]);
        // Sets the raster position in window coordinates directly, without the matrices, so the
        // pixel origin is used as it is.
        glWindowPos3f(o[0], o[1], o[2]);
        // A zero-size bitmap draws nothing, but in feedback mode it leaves a bitmap token holding
        // the current raster position and colour.
        glBitmap(0, 0, 0, 0, 0, 0, nullptr);
        export_block(b, t.look, o, t.look.angle);
    }
    glPopAttrib();
}

}  // namespace

// Lays out the string only to measure it; the temporary pointer keeps the block alive until
// origin_for returns.
std::array<float, 3> origin_of(const QueuedText& t) { return origin_for(t, *laid_out(t.text, t.look)); }

void draw_strings(const std::vector<QueuedText>& texts, int window_w, int window_h) {
    if (texts.empty()) return;
    GLint render_mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &render_mode);
    // Any other render mode, such as selection, draws no text.
    if (render_mode == GL_FEEDBACK) draw_for_export(texts, window_w, window_h);
    else if (render_mode == GL_RENDER) draw_on_screen(texts, window_w, window_h);
}

// The four block corners (width, and ascent above to descent below the baseline) are turned about
// the origin and bounded: width 40, ascent 10, descent 3 at (100, 50) gives (100, 47, 140, 60)
// unturned and (90, 50, 103, 90) at 90 degrees.
std::array<float, 4> box_of(const QueuedText& t) {
    const std::shared_ptr<const TextBlock> kept = laid_out(t.text, t.look);
    const TextBlock& b = *kept;
    const std::array<float, 3> o = origin_for(t, b);
    const Turn turn(t.look.angle);
    std::array<float, 4> box = {o[0], o[1], o[0], o[1]};
    for (const auto& corner : {std::array<float, 2>{0, -b.descent}, std::array<float, 2>{b.width, -b.descent},
                               std::array<float, 2>{0, b.ascent}, std::array<float, 2>{b.width, b.ascent}}) {
        const auto d = turn(corner[0], corner[1]);
        box[0] = std::min(box[0], o[0] + d[0]);
        box[1] = std::min(box[1], o[1] + d[1]);
        box[2] = std::max(box[2], o[0] + d[0]);
        box[3] = std::max(box[3], o[1] + d[1]);
    }
    return box;
}

void forget_gl_objects() {
    atlas_textures.clear();
    // Cleared as well, so the next bind in any context counts it as having missed the last upload
    // and sends the whole atlas.
    uploaded_to = nullptr;
}

}  // namespace liveplot::text
