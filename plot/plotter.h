// liveplot — live, immediate-mode plotting with OpenGL, exported as vector EPS.
//
// A scene is a function that describes the whole picture from nothing on every
// redraw. Plotter matches its calls, by their order within the scene, to
// persistent objects of seven kinds (figures, layers, axes, lines, surfaces,
// patches, texts), refreshes their data, computes limits and ticks, and draws
// everything with OpenGL immediate mode and text from a real font. The same drawing runs
// under gl2ps capture to write a vector file.
//
//     struct Waves : liveplot::Plotter {
//         liveplot::Sequence t, s;
//         void scene() override {
//             subplot(2, 1, 1);
//             plot(t, s);            // a line, matched to the same object every redraw
//             set("r");              // styles the object just created
//             set("LineWidth", 2.0f);
//             title("signal");
//             grid("on");
//             subplot(2, 1, 2);
//             contour(field, 8);
//         }
//         liveplot::Matrix field;
//     };
//
//     Waves w;   // then liveplot::show(w) from <liveplot/window.h>, or call w.display()
//                // and w.reshape(...) from the callbacks of a window of your own
//
// Passes: an allocation pass appends a record per creation call, a configuration
// pass matches and refills them, a display pass only draws. Objects are named by
// handles: index * 100 + kind code.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <valarray>
#include <vector>

namespace liveplot {

class Stream;      // <liveplot/stream.h>: samples that any thread pushes
class StreamRing;  // the storage a stream shares with the lines that draw it

// ===========================================================================
// Shared types
// ===========================================================================

using Sequence = std::vector<double>;       // growable sequence of doubles
using Matrix = std::vector<Sequence>;       // rows of doubles, M[r][c]; also a polygon list
using Color = std::array<float, 3>;         // red, green, blue in 0..1
using ColorList = std::vector<Color>;       // one colour per item (colour map, patch colours)
using RGBGrid = std::vector<ColorList>;     // one colour per grid vertex, rows of colours
using Array = std::valarray<double>;        // fixed-length numeric array of the plotting calls

// Kind codes carried by every handle (handle = index * 100 + code).
enum class ObjectKind : int { Figure = 1, Axes = 2, Line = 3, Surface = 4, Text = 5, Layer = 6, Patch = 7 };

constexpr int handle_of(int index, ObjectKind kind) { return index * 100 + static_cast<int>(kind); }
constexpr int kind_of(int handle) { return handle % 100; }
constexpr int index_of(int handle) { return handle / 100; }

// Passes of the frame cycle: the values of Plotter::mode.
constexpr int allocation_pass = 0;     // creation calls append records
constexpr int configuration_pass = 1;  // creation calls match records and refill them
constexpr int display_pass = 2;        // only drawing

// Kinds of axes: the values of Axes::view_type.
constexpr int view_2d = 0;
constexpr int view_3d = 1;
constexpr int view_colorbar = 2;

// Clock-time labels of an x axis: the values of Axes::x_time.
constexpr int time_off = 0;
constexpr int time_local = 1;          // in the local time zone (TZ)
constexpr int time_utc = 2;

// Kinds of surface: the values of Surface::type.
constexpr int surface_flat = 0;        // a pseudo-colour grid in 2-D axes
constexpr int surface_3d = 1;          // a surface in the cube of 3-D axes
constexpr int surface_contour = 3;     // contour lines in 2-D axes
constexpr int surface_filled_contour = 4;  // bands between contour levels in 2-D axes
constexpr int surface_image = 5;       // a matrix of cells, one flat colour each, in 2-D axes

// Kinds of patch: the values of Patch::type.
constexpr int patch_2d = 0;
constexpr int patch_3d = 1;
constexpr int patch_band = 2;          // a band between two curves: 2-D polygons outlined along the curves only

// Kinds of line: the values of Line::kind. Each data call sets its kind.
constexpr int line_plain = 0;          // a polyline through the points
constexpr int line_stairs = 1;         // steps: each value holds until the next x
constexpr int line_stem = 2;           // a stem from BaseValue up to each point, marked at its top
constexpr int line_quiver = 3;         // an arrow from each point (x, y) along (u, v)
constexpr int line_x_reference = 4;    // a vertical line across the axes at each value of x_data
constexpr int line_y_reference = 5;    // a horizontal line across the axes at each value of y_data

// A data range that has seen no value yet.
constexpr double empty_min = 1e99;
constexpr double empty_max = -1e99;

// ===========================================================================
// Records
// ===========================================================================

struct Figure {
    int handle = 0;
    int visible = 1;              // 0: the display pass only swaps buffers
    std::vector<int> children;    // layer handles
};

struct Layer {
    int handle = 0;
    int visible = 1;              // 1 shown, 0 hidden
    std::string name;             // label in the layer menu
    std::vector<int> children;    // axes handles
};

// The limits a user gave one axis by zoom or pan, laid over the scene's until home.
struct AxisView {
    int set = 0;                              // 1: min and max replace the scene's limits
    double min = 0, max = 1;
    // The drawn limits when the user first moved them: home returns to them even when
    // the scene does not set its limits again.
    double home_min = 0, home_max = 1;
};

// How the user looks at one axes (zoom, pan, grid key), laid over what the scene gives
// until home. Kept by the axes' position in the list when a scene rebuilds its axes.
struct AxesView {
    AxisView x, y, y2;                        // y2: the right y axis, moved with y
    float cube_scale = 1;                     // 3-D zoom: the cube drawn this many times larger
    int angles_saved = 0;                     // 1: the angles below are those before the first turn
    float home_azimuth = 30, home_elevation = 30;
    int grid = -1;                            // -1 the scene's grid, 0 off, 1 on
};

// The limits (x, y, z, each lower and upper) and scales an axes' tick lists were made for.
// Limits that are not numbers never match, so their ticks are always made again.
struct TickKey {
    std::array<double, 6> limits{};
    int x_log = -1, y_log = -1;
    bool operator==(const TickKey& o) const { return limits == o.limits && x_log == o.x_log && y_log == o.y_log; }
};

// What the room an axes' text takes was measured from, beside its box: the window, the
// scale, and the fields of the axes of the same names (draw/axes_text.cpp lists them once).
struct TextRoomKey {
    int window_w = 0, window_h = 0;
    double scale = 0;
    float cell_x = 0, cell_y = 0, cell_w = 0, cell_h = 0;
    float font_size = 0;
    std::string font_weight, interpreter, title, x_label, y_label, y2_label;
    int axis_on = 0, tick_labels_on = 0, x_time = 0, x_log = 0, y_log = 0, y2_on = 0, y2_log = 0;
    double x_lim_min = 0, x_lim_max = 0, y_lim_min = 0, y_lim_max = 0, y2_lim_min = 0, y2_lim_max = 0;
    Sequence x_ticks, y_ticks, y2_ticks;
    std::vector<std::string> x_time_labels;
    std::string x_time_context;
};

struct Axes {
    int handle = 0;
    float azimuth = 30;
    float elevation = 30;
    double capture_x = 0, capture_y = 0;
    int mouse_capture = 1;
    double data_x_min = empty_min, data_x_max = empty_max;
    double data_y_min = empty_min, data_y_max = empty_max;
    double data_z_min = empty_min, data_z_max = empty_max;
    int view_type = view_2d;      // view_2d, view_3d or view_colorbar
    ColorList colorbar_cmap;
    int colorbar_parent = -1;     // index of the axes whose z limits a colour bar spans; -1 none
    int axis_on = 1;
    std::string grid_style = ":";
    float line_width = 1.0f;
    std::string tick_dir = "in";
    std::string interpreter = "tex";  // "none": title, labels and legend names drawn as written
    int visible = 1;
    int x_grid = 0, y_grid = 0, z_grid = 0;
    std::vector<int> children;    // lines, surfaces, texts, patches
    int selected = 0;
    float position_x = 0.13f, position_y = 0.11f, position_w = 0.775f, position_h = 0.815f;
    float cell_x = 0, cell_y = 0, cell_w = 1, cell_h = 1;
    double x_lim_min = 0, x_lim_max = 10;
    double y_lim_min = 0, y_lim_max = 10;
    double z_lim_min = 0, z_lim_max = 10;
    int x_lim_manual = 0, y_lim_manual = 0, z_lim_manual = 0;
    int x_log = 0, y_log = 0;
    int y_reverse = 0;            // 1: y grows downwards (axis("ij")), the first image row on top
    // A right y axis, chosen by yyaxis("right"): its own data range, limits, scale, ticks
    // and label. The data calls that follow plot against it until yyaxis("left").
    int y2_on = 0;                // 1: the axes has a right y axis, drawn on the right side
    int y2_current = 0;           // 1: data calls, axis, plot_log_y and y_label act on it
    double data_y2_min = empty_min, data_y2_max = empty_max;
    double y2_lim_min = 0, y2_lim_max = 10;
    int y2_lim_manual = 0, y2_log = 0;
    Sequence y2_ticks, y2_minor_ticks;
    std::string y2_label;
    Sequence x_ticks, y_ticks, z_ticks;
    Sequence x_minor_ticks, y_minor_ticks;  // unlabelled marks between the decades of a log axis
    TickKey ticks_made_for;       // what the tick lists above were made for
    int tick_labels_on = 1;
    std::array<float, 3> camera_target = {0, 0, 0};
    std::array<float, 3> camera_up = {0, 0, 1};
    std::string title, x_label, y_label;
    double c_lim_min = 0, c_lim_max = 0;
    int legend_on = 0;
    std::string legend_location = "NorthEast";  // "NorthEast", "NorthWest", "SouthEast", "SouthWest", "Best"
    float font_size = 12;         // tick labels and labels; the title a little larger
    std::string font_weight = "normal";  // or "bold"
    // The box as the scene gave it and as it was shrunk for its text to fit in its cell,
    // and what that text's room was measured from: while it holds, the box stays fitted.
    struct BoxFit {
        bool done = false;
        std::array<float, 4> given{}, fitted{};
        TextRoomKey room;
    } box_fit;
    AxesView view;
    // Following: the x limits are [newest - follow_width, newest] for the largest finite
    // x of the lines (follow_newest, found before the limits are settled; NaN: none)
    // and y spans what they show, until the user zooms or pans. 0: not following.
    double follow_width = 0;
    double follow_newest = std::numeric_limits<double>::quiet_NaN();
    int x_time = time_off;        // x in seconds since 1970 UTC, labelled as clock times: time_local or time_utc
    std::vector<std::string> x_time_labels;  // on a time axis, the label of each x tick
    std::string x_time_context;   // on a time axis, what its labels leave out (the date, the year), shown once

    // Whether the limits follow the newest x now: a width is set and the user has not moved the view.
    bool following() const;
    // Settles automatic limits from the data ranges, lays the user's view over them,
    // then recomputes the tick lists.
    void update_limits_and_ticks();
    // Lays the user's limits and grid choice over those of the scene.
    void apply_view();
    // Forgets the data ranges, so that this pass's data calls rebuild them.
    void reset_data_range();
};

// The pixels of an axes box that long lines are reduced for (both 0: none).
struct PixelGrid {
    int columns = 0, rows = 0;
    bool operator==(const PixelGrid& o) const { return columns == o.columns && rows == o.rows; }
};

// What a long line's drawn vertices were reduced for: its series, their length, the
// axes' limits and scales, and the pixels of the axes box.
struct ReductionKey {
    const double* x = nullptr;
    const double* y = nullptr;
    std::size_t points = 0;
    std::array<double, 4> limits{};  // x_lim_min, x_lim_max, y_lim_min, y_lim_max
    int x_log = 0, y_log = 0;
    PixelGrid grid;                  // no columns: no reduction held
    bool operator==(const ReductionKey& o) const {
        return x == o.x && y == o.y && points == o.points && same_view(o);
    }
    // The same limits, scales and pixels, whatever the series.
    bool same_view(const ReductionKey& o) const {
        return limits == o.limits && x_log == o.x_log && y_log == o.y_log && grid == o.grid;
    }
};

// A run of consecutive points in one pixel column, by index: its ends, its extremes and
// what reaches deepest into the diamonds of the pixels on the column's centre line
// (lines/column_reduction.cpp says why).
struct ColumnRun {
    struct Deepest {
        std::size_t from = 0, to = 0;  // a point (from == to) or a segment
        double depth = 0;
    };
    double column = 0, centre = 0, last_x = 0, last_y = 0;
    std::size_t first = 0, last = 0, low = 0, high = 0;
    double low_y = 0, high_y = 0;
    Deepest down, up;  // depth below and above, both growing away from the centre line
};

// Where a reduction stopped, so that points appended later continue it: the points
// read, the floats of the vertices of the runs already closed, and the run still open.
struct ReductionProgress {
    std::size_t points = 0, closed_floats = 0;
    bool open = false;
    ColumnRun run;
};

// The vertices a long solid line is drawn from: for every run of points in one pixel
// column, its first, lowest, highest and last point (x, y pairs in the axes' unit
// square). Refilled by every configuration pass that changed the line or its view,
// continued when the line only grew; drawn only while its key still holds.
struct ReducedLine {
    ReductionKey key;
    std::vector<float> vertices;
    ReductionProgress progress;
};

// The extremes of a series as an axis' data range takes them: its lowest value, its
// lowest positive value (all a logarithmic axis takes) and its highest value.
struct SeriesRange {
    double lo = empty_min, lo_positive = empty_min, hi = empty_max;
};

// What a line keeps of the last configuration pass, so that series handed over again
// unchanged, or only longer, are neither copied, nor scanned, nor reduced again.
struct LineHistory {
    Sequence x, y;                  // the last pass's series, while the line is refilled
    std::size_t kept_points = 0;    // leading points of this pass that are the last pass's, unchanged
    bool ranged = false;            // the ranges below are those of the series stored below
    SeriesRange x_range, y_range;
    // The series as the last data call stored them: storage and length.
    const double* stored_x = nullptr;
    const double* stored_y = nullptr;
    std::array<std::size_t, 2> stored_points{};
    // The stream the last pass's series were copied from, while the line is refilled.
    std::shared_ptr<const StreamRing> stream;
};

struct Line {
    int handle = 0;
    int kind = line_plain;        // line_plain, line_stairs, line_stem, line_quiver, line_x/y_reference
    int y_axis = 0;               // 1: plotted against the axes' right y axis
    int errorbar = 0;
    Sequence x_data, y_data, z_data;
    Sequence error_plus, error_minus;
    Sequence u_data, v_data;      // arrow components of a vector field
    std::string color = "b";
    std::string line_style = "-";
    float line_width = 1.0f;      // also the point size
    std::string marker = "none";
    float marker_size = 6.0f;
    std::string marker_edge_color = "k";
    std::string marker_face_color = "w";  // "flat": markers filled with their own colour
    std::string display_name;     // its row in the legend; none when empty
    // Scatter plots: a size per point (or one for all) and a colour per point; empty: the
    // line's MarkerSize and colour.
    Sequence marker_sizes;
    ColorList marker_colors;
    ReducedLine reduced;          // drawing cache of a long solid line
    int x_increasing = 1;         // 1 while x never decreases and holds no NaN: data tips search it
    // Vector fields: the spacing of the grid the tails lie on (x, y; 0 where none shows),
    // "on" to scale the longest arrow to AutoScaleFactor grid spacings, "off" for data length.
    std::array<double, 2> arrow_cell{};
    std::string auto_scale = "on";
    float auto_scale_factor = 0.9f;
    float base_value = 0;         // where stems start
    std::string label;            // drawn along a reference line
    LineHistory history;          // the last pass's data, to tell what changed
    // Bumped whenever a configuration pass leaves the line's data different from the
    // last one (appending counts), or a property of the line is set to a new value.
    std::uint64_t changes = 0;
    // The same for the data alone (x, y, z, error bars): properties do not count.
    std::uint64_t data_changes = 0;
    // The stream the data were copied from, and how many samples it had been pushed
    // and how often cleared then: a window redraws when either has moved on.
    std::shared_ptr<const StreamRing> stream;
    std::uint64_t stream_pushed = 0, stream_clears = 0;
    // The follow width the copy was made for (negative: the whole stream), and whether it
    // reached the newest sample pushed: while all of these hold, the copy stands.
    double stream_width = -1;
    bool stream_complete = false;
};

// The data tip: the value of a line's point near the pointer, shown once the pointer has
// rested, or pinned by a click until the next click elsewhere or "h".
struct DataTip {
    int moved_at_ms = 0;          // clock of the last pointer motion; 0 before any
    int pinned = 0;               // 1: shown wherever the pointer goes
    int line = -1;                // index of the line whose point it shows; -1: none
    std::size_t point = 0;        // index of the point in the line
    int axes = -1;                // index of the axes it shows in
};

// Which point of a string its position names, across and up its baseline.
enum class HAlign : std::uint8_t { left, center, right };
enum class VAlign : std::uint8_t { baseline, bottom, middle, top };

// How a string is drawn: size in pixels (points in the export, which is 72 per inch),
// weight, turn in degrees anticlockwise about its position, alignment, and whether
// its TeX-like markup is read.
struct TextLook {
    int size = 12;
    bool bold = false;
    float angle = 0;
    HAlign h = HAlign::left;
    VAlign v = VAlign::baseline;
    bool markup = false;
    bool yield = false;  // left out where it would land on a yielding string already drawn
};

// Whether an object's "Interpreter" reads the TeX-like markup: anything but "none" does.
inline bool reads_markup(const std::string& interpreter) { return interpreter != "none"; }

// A string waiting to be drawn: its window position with depth, and its colour.
struct QueuedText {
    std::array<float, 3> position{};
    Color color{};
    std::string text;
    TextLook look;
};

// The strings of a display pass, drawn together after everything else: one batch of
// glyph quads, and drawn last they stay readable over the data.
struct TextQueue {
    bool open = false;            // while false, strings are drawn at once
    std::vector<QueuedText> texts;  // this frame's, or the last frame's once it is drawn
    std::vector<std::array<float, 4>> occupied;  // left, bottom, right, top of the yielding strings
};

// The window pixels a frame draws again over its kept picture: rectangles x0 <= x < x1,
// y0 <= y < y1 from the bottom left, in the order in which the drawing reaches them. A
// rectangle takes what is drawn from the first new piece of a line that grew into it on
// (what lies beneath is in the kept picture), or everything when it was cleared. While
// it holds any, drawing skips whatever reaches none of the rectangles taking it.
struct RedrawnArea {
    std::vector<std::array<int, 4>> rects;
    std::array<int, 4> bounds{};  // around all of them
    // Per rectangle: the line (list index) whose new pieces it takes first; -1: everything.
    std::vector<int> first_lines;
    // Per line: its first new point (lines that did not grow: their number of points).
    std::vector<std::size_t> new_from;
    std::size_t taking = 0;  // the first `taking` rectangles take what is drawn now

    bool active() const { return !rects.empty(); }
    // Lets the first `count` rectangles take what is drawn from now on.
    void take(std::size_t count);
    // How many rectangles take the new pieces of a line (list index): those taking now
    // and those that start with it.
    std::size_t taking_with(int line) const {
        std::size_t count = taking;
        while (count < first_lines.size() && first_lines[count] == line) ++count;
        return count;
    }
    // Whether the pixels from (x0, y0) to (x1, y1), widened by margin, meet a rectangle
    // taking what is drawn now (with `any`, any rectangle); a box with a coordinate that
    // is not a number meets them all. Everything meets an inactive area.
    bool meets(float x0, float y0, float x1, float y1, float margin, bool any = false) const {
        if (rects.empty()) return true;
        if (!reaches(bounds, x0, y0, x1, y1, margin)) return false;
        const std::size_t count = any ? rects.size() : std::min(taking, rects.size());
        for (std::size_t i = 0; i < count; ++i)
            if (reaches(rects[i], x0, y0, x1, y1, margin)) return true;
        return false;
    }
    // Whether the pixels from (x0, y0) to (x1, y1), widened by margin, reach rectangle r.
    static bool reaches(const std::array<int, 4>& r, float x0, float y0, float x1, float y1, float margin) {
        return x1 + margin >= static_cast<float>(r[0]) && x0 - margin < static_cast<float>(r[2]) &&
               y1 + margin >= static_cast<float>(r[1]) && y0 - margin < static_cast<float>(r[3]);
    }
};

// A window's last picture, kept in a framebuffer object with what it was drawn from, so
// that the next frame draws again only where something changed: nothing when nothing
// did, the neighbourhood of new points when lines only grew by appending, everything
// otherwise. What it is drawn from is compared by change counts, never by the data.
struct KeptPicture {
    // The framebuffer object, in the context that made it.
    unsigned framebuffer = 0, color = 0;
    const void* context = nullptr;
    int width = 0, height = 0, samples = 0;
    // What the picture shows: valid only after a whole frame was kept.
    bool valid = false;
    int target = 0;                       // the draw framebuffer it was drawn in
    std::uint64_t allocations = 0;        // allocation passes run before it
    double scale = 1;
    bool menu_shown = false;              // the layer menu, at the window's left edge
    std::vector<Layer> layers;
    std::vector<Axes> axes;
    // A line as drawn: its data's change count, its points and its look.
    struct LineState {
        std::uint64_t data_changes = 0;
        std::size_t points = 0;
        std::string color, line_style;
        float line_width = 0;
        std::string marker;
        float marker_size = 0;
        std::string marker_edge_color, marker_face_color, display_name;
    };
    std::vector<LineState> lines;
    // The picture's strings, in drawing order, with their window pixel boxes (left, bottom,
    // right, top): a frame drawn over it draws those that meet what it draws again.
    std::vector<QueuedText> strings;
    std::vector<std::array<float, 4>> string_boxes;
    // Those of its strings that meet the area, in order.
    std::vector<QueuedText> strings_meeting(const RedrawnArea& area) const;
    // Frames drawn over the kept picture (partly or not at all), for tests and benchmarks.
    std::uint64_t reused_frames = 0;
};

// The region where lower <= z < upper (the top band also holds z == upper).
struct FilledBand {
    double lower = 0, upper = 0;
    std::vector<std::vector<std::array<double, 2>>> rings;  // closed rings of (x, y), first point not repeated
};

struct Surface {
    int type = surface_flat;      // surface_flat, surface_3d, surface_contour or surface_filled_contour
    int handle = 0;
    int y_axis = 0;               // 1: drawn against the axes' right y axis
    Matrix X, Y, Z;
    Matrix color_values;
    Sequence levels;
    RGBGrid rgb_colors;
    std::string face_color = "flat";
    std::string edge_color = "b";
    std::string line_style = "-";
    float line_width = 0.5f;
    int level_count = 10;
    Matrix contour_matrix;        // contour_lines of X, Y, Z at levels, kept while they stay the same
    std::string display_name;     // its row in the legend; none when empty
    std::string show_text = "off";  // "on": contour lines carry their level
    // Filled contours, recomputed when their data change: the bands, their fill as
    // triangles (x, y of three vertices each, one row per band) and the level lines.
    std::vector<FilledBand> bands;
    Matrix band_triangles;
    Matrix band_lines;
    // Images: the cells' colours as RGBA bytes, row 0 first, image_columns per row
    // (transparent cells have alpha 0); the version changes whenever the bytes do.
    std::vector<unsigned char> image_rgba;
    std::size_t image_rows = 0, image_columns = 0;
    int image_version = 0;
};

// The GL texture an image is drawn from, by the image surface's index.
struct ImageTexture {
    unsigned name = 0;            // 0: none yet
    int width = 0, height = 0;    // texels
    std::size_t columns = 0, rows = 0;
    int version = -1;             // the image_version sent
};

struct Patch {
    int handle = 0;
    int type = patch_2d;          // patch_2d or patch_3d
    std::vector<std::vector<int>> faces;
    Matrix vertices;
    Matrix x_data, y_data, z_data; // polygon lists
    ColorList rgb_colors;
    std::string edge_color = "k";
    std::string face_color = "r";
    std::string line_style = "-";
    float line_width = 1.0f;
    int y_axis = 0;               // 1: drawn against the axes' right y axis
    std::string display_name;     // its row in the legend; none when empty
    float face_alpha = 1.0f;      // fill opacity 0..1 ("FaceAlpha"); files without transparency fill opaque
    // A histogram's bins: edges, counts, and how counts become bar heights ("Normalization":
    // "count", "probability", "pdf", "cdf"). Empty for other patches.
    Sequence bin_edges, bin_counts;
    std::string normalization = "count";
};

struct Text {
    int handle = 0;
    std::string content;
    float x = 0, y = 0;
    float font_size = 12;
    std::string font_weight = "normal";  // or "bold"
    std::string interpreter = "tex";  // "none": the content drawn as written
};

// A mouse drag in progress: the left button pans, the right one draws a zoom box.
struct Drag {
    int button = -1;                          // -1: no drag
    int axes = -1;                            // index of the axes it acts on
    int start_x = 0, start_y = 0, x = 0, y = 0;  // window pixels of the press and of now
    int moved = 0;                            // 1 once the pointer went beyond a few pixels
    double x_min = 0, x_max = 1, y_min = 0, y_max = 1;  // limits at the press
    double y2_min = 0, y2_max = 1;                       // the right y axis' limits at the press
};

// One place where a field crosses a contour level on a grid edge.
struct CrossingPoint {
    double x = 0, y = 0;
    int column = 0, row = 0;
    int edge = 0;                 // 0 along a row, 1 along a column
    int state = 0;                // 0 free, 1 used, 2 start of a polyline
};

// ===========================================================================
// GL-free helpers
// ===========================================================================

// Tick positions from a towards b, at 1, 0.5 or 0.2 times a power of ten.
Sequence tick_values(double a, double b);

// Largest / smallest value of a sequence or matrix; -1e99 / 1e99 when empty. NaN never wins.
double sequence_max(const Sequence& s);
double sequence_min(const Sequence& s);
double matrix_max(const Matrix& m);
double matrix_min(const Matrix& m);

// The colour of a named colour map at position t in 0..1.
Color colormap_color(const std::string& name, float t);

// The colour named by a colour code ("r", "dg", "ubr", ...); white for anything else.
Color color_spec_to_rgb(const std::string& spec);

// Contour matrix of Z at the given levels: two rows, a header (level, n) before each polyline.
Matrix contour_lines(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels);

// Bands between consecutive levels (sorted, repeats and NaN dropped), one per pair, each
// as closed rings: outer boundaries counter-clockwise, holes clockwise, so the band's
// area is the sum of its rings' signed areas. Cells with a value or coordinate that is
// not finite belong to no band.
std::vector<FilledBand> filled_contours(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels);

// Edges of automatic bins over the finite values of data: evenly spaced over their span,
// as many as the larger count of Sturges' and Freedman-Diaconis' rules asks (at most
// 100000); 0..1 without values, a bin of width 1 around values that are all equal.
Sequence auto_bin_edges(const Sequence& data);

// Counts of data in the bins between consecutive edges: [a, b), the last bin [a, b]. NaN,
// infinite values and values outside the edges count nowhere. Edges fewer than two, not
// finite or not strictly increasing give no counts.
Sequence histogram_counts(const Sequence& data, const Sequence& edges);

// ===========================================================================
// Plotter
// ===========================================================================

class Plotter {
public:
    // --- Object store and handles --------------------------------------------
    int debug = 0;
    int debug_mouse = 0;
    ColorList cmap;
    int mode = allocation_pass;   // the pass that runs: allocation_pass, configuration_pass, display_pass
    int level = 0;                // which lists an allocation pass clears; it matches the kept ones again
    int current_object = 0;
    int click_clock = 0, last_click_clock = 0;
    int window_w = 0, window_h = 0;
    double scale = 1;             // pixels a point: text, line widths, markers and margins grow with it (high-resolution screens)
    bool swap_buffers = true;     // false: a redraw stays in the back buffer, to be read back
    bool on_screen_aids = true;   // false: a redraw leaves out the zoom box and pointer readout (pictures for files)
    std::string window_title;     // the name exported files carry (show sets it); empty: the file's base name
    float press_x = 0, press_y = 0;
    float press_azimuth = 0, press_elevation = 0;
    int pointer_x = 100, pointer_y = 0;
    // Current records, as indices into their lists (-1: none); lists grow during a pass.
    int current_figure = -1, current_layer = -1, current_axes = -1, current_line = -1,
        current_surface = -1, current_patch = -1, current_text = -1;
    std::vector<Figure> figure_list;
    std::vector<Layer> layer_list;
    std::vector<Axes> axes_list;
    std::vector<Line> line_list;
    std::vector<Surface> surface_list;
    std::vector<Patch> patch_list;
    std::vector<Text> text_list;
    int figure_counter = 0, layer_counter = 0, axes_counter = 0, line_counter = 0,
        surface_counter = 0, patch_counter = 0, text_counter = 0;
    int selected_axes = -1;
    // Long solid lines are drawn from the ends and extremes of the points in each pixel
    // column; an export reduces them over this many columns per window pixel (0: every point).
    int export_line_resolution = 8;
    int capturing_export = 0;     // non-zero while a vector export captures the picture
    int export_format = -1;       // the gl2ps format being captured (GL2PS_EPS ...); -1 none
    bool said_images_left_out = false;  // an export without images said so once
    std::vector<ImageTexture> image_textures;  // by surface index
    TextQueue text_queue;
    // true: a redraw draws only what changed since the last picture, kept in a framebuffer
    // object (show turns it on for its window). Feedback captures always draw everything.
    bool reuse_pictures = false;
    KeptPicture kept_picture;
    RedrawnArea redrawn_area;  // set while a frame draws over the kept picture
    // The pixels of the last PNG, read back from the picture: kept so that the next PNG
    // reuses their storage instead of taking it from the system again.
    std::vector<unsigned char> png_pixels;
    std::uint64_t allocation_passes = 0;  // allocation passes run so far
    Drag drag;
    int right_click_clock = 0, right_click_axes = -1;  // the last right press, for double clicks
    DataTip data_tip;
    int data_tip_rest_ms = 500;   // how long the pointer rests before a tip shows
    double data_tip_radius = 5;   // how near, in pixels, a point must be to take the tip

    Plotter();
    virtual void scene() {}       // the scene script; override it

    // Window size in pixels, as reported by the window library.
    void reshape(int width, int height);
    // Handle of the object created or matched last.
    int gco() const { return current_object; }
    // Handle of the current axes; 0 before any axes exists.
    int gca() const;
    // Line width and marker size of the current object, when it is a line.
    void line_width(float width);

    // The current record of each kind, or nullptr when there is none.
    Figure* current_figure_record();
    Layer* current_layer_record();
    Axes* current_axes_record();
    Line* current_line_record();
    Surface* current_surface_record();
    Patch* current_patch_record();
    Text* current_text_record();

    // =====================================================================
    // Frame cycle, figures, layers, axes
    // =====================================================================

    // Runs the passes for one redraw: allocation/configuration as needed, then display.
    void display();
    // Runs the passes up to the drawing: objects matched and filled, limits, ticks and
    // boxes settled (a redraw that follows draws the picture a steady scene shows).
    void settle();
    // Starts a pass as the frame cycle does: counters zeroed, the lists an allocation pass
    // clears (by `level`) cleared, then the built-in figure, layer and axes.
    void begin_pass(int pass);
    // The figure of this pass.
    int figure();
    // The next layer, with an axes of its own.
    int layer();
    // The next layer; name and visibility are applied when it is built.
    int layer(const std::string& name, int visible);
    // The next axes.
    int axes();
    // The next axes, placed in cell `index` (from 1, row-major) of a rows x cols grid.
    int subplot(int rows, int cols, int index);
    // A colour-bar axes beside the current axes.
    int colorbar();
    // Settles every axes' limits and ticks in list order; a colour bar first takes the z
    // limits its parent has just settled.
    void update_all_limits_and_ticks();
    // Shrinks the box of every 2-D axes whose text would not fit around it in its cell.
    void fit_axes_boxes();
    // Manual x and y limits (an equal pair leaves that axis alone); makes the axes 2-D.
    void axis(double x_min, double x_max, double y_min, double y_max);
    // Manual x, y and z limits; makes the axes 3-D.
    void axis(double x_min, double x_max, double y_min, double y_max, double z_min, double z_max);
    // Frame, grid, ticks and tick labels "on" or "off"; "ij" turns the y axis downwards
    // (the first image row on top), "xy" back upwards.
    void axis(const std::string& on_off);
    void axis(int flag);
    // Grid lines "on" or "off" on every axis.
    void grid(const std::string& on_off);
    void grid(int flag);
    // The x limits follow the newest data: [newest - width, newest] for the largest finite
    // x of the axes' lines, y automatic over what they show; a user's zoom or pan stops
    // it until home. 0 (or anything not positive and finite) stops following.
    void follow_x(double width);
    // x values as seconds since 1970-01-01 00:00 UTC, labelled as clock times: "on" in
    // the local time zone, "utc", or "off".
    void x_time(const std::string& zone);
    // Tick labels on (non-zero) or off.
    void tick_labels(int flag);
    // Texts above the box, below it, and at its top-left corner.
    void title(const std::string& text);
    void x_label(const std::string& text);  // below the tick labels
    void y_label(const std::string& text);  // above the top-left corner
    // The legend of the current axes: legend() or legend("on") shows it, legend("off") hides
    // it, a corner ("NorthEast", "NorthWest", "SouthEast", "SouthWest") or "Best" places and shows it.
    void legend();
    void legend(const std::string& location);
    // yyaxis("right"): the calls that follow plot against the current axes' right y axis
    // (its data, axis limits, plot_log_y and y_label); yyaxis("left") back to the left one.
    void yyaxis(const std::string& side);
    // Lets clicks in the selected current axes be captured in data coordinates.
    void capture_mouse();
    // The selection flag of the current axes.
    int selected() const;
    void selected(int flag);

    // =====================================================================
    // Lines
    // =====================================================================

    // The next line.
    int line();
    // The next line with x, y (and z) data; widens the axes' data ranges.
    int line(const Sequence& x, const Sequence& y);
    int line(const Sequence& x, const Sequence& y, const Sequence& z);
    // Plot y against x.
    int plot(const Sequence& x, const Sequence& y);
    // Plot y against x spread evenly over 0..1.
    int plot(const Sequence& y);
    // Plot fixed-length arrays.
    int plot(const Array& x, const Array& y);
    // Plot with a logarithmic x axis, y axis, or both.
    int plot_log_x(const Sequence& x, const Sequence& y);
    int plot_log_y(const Sequence& x, const Sequence& y);   // logarithmic y axis
    int plot_log_xy(const Sequence& x, const Sequence& y);  // both axes logarithmic
    // A three-dimensional line; makes the axes 3-D. Returns 0.
    int plot_3d(const Sequence& x, const Sequence& y, const Sequence& z);
    // A line with symmetric or asymmetric error bars. Returns 0.
    int plot_error_bars(const Sequence& x, const Sequence& y, const Sequence& e);
    int plot_error_bars(const Sequence& x, const Sequence& y, const Sequence& e_plus, const Sequence& e_minus);
    // Steps: y[i] holds from x[i] to x[i + 1].
    int stairs(const Sequence& x, const Sequence& y);
    // A stem from the line's BaseValue (0 unless set) up to each point, a marker ("o") at its top.
    int stem(const Sequence& x, const Sequence& y);
    // Arrows from (x, y) along (u, v): vectors, matrices of one shape, or U and V alone over
    // columns 1..n and rows 1..m. The longest arrow is scaled to AutoScaleFactor (0.9) grid
    // spacings unless AutoScale is "off"; arrows with a component that is not finite, or of
    // no length, draw nothing.
    int quiver(const Sequence& x, const Sequence& y, const Sequence& u, const Sequence& v);
    int quiver(const Matrix& X, const Matrix& Y, const Matrix& U, const Matrix& V);
    int quiver(const Matrix& U, const Matrix& V);
    // Reference lines across the whole axes at each finite value (vertical at x, horizontal
    // at y), optionally labelled; they follow the limits and never widen them.
    int xline(double x, const std::string& label = "");
    int xline(const Sequence& xs, const std::string& label = "");
    int yline(double y, const std::string& label = "");
    int yline(const Sequence& ys, const std::string& label = "");
    // Scatter plots: a marker ("o" unless set) at every point and no line; sizes (one for
    // all or one per point, in MarkerSize units; empty: MarkerSize) and colours per point,
    // from values through the colour map and the axes' colour limits, or given.
    // set("MarkerFaceColor", "flat") fills the markers with their colours.
    int scatter(const Sequence& x, const Sequence& y);
    int scatter(const Sequence& x, const Sequence& y, const Sequence& sizes);
    int scatter(const Sequence& x, const Sequence& y, const Sequence& sizes, const Sequence& values);
    int scatter(const Sequence& x, const Sequence& y, const Sequence& sizes, const ColorList& rgb);
    // A line drawn from a consistent snapshot of a stream (<liveplot/stream.h>); in
    // following axes only the newest samples the view shows are copied.
    int plot(const Stream& stream);
    int plot_log_y(const Stream& stream);   // logarithmic y axis
    int plot_log_xy(const Stream& stream);  // both axes logarithmic
    // Whether a stream drawn by a line has been pushed to or cleared since it was copied.
    bool streams_changed() const;
    // Append one point to the current line.
    void add_point(double x, double y);
    void add_point(double x, double y, double z);
    // Append one point with its error bar to the current line.
    void add_error_point(double x, double y, double e_plus, double e_minus);

    // Style the current object with one code: a colour, a line style or a marker.
    void set(const std::string& spec);
    // Set a string property of the current object, or of any object by handle.
    void set(const std::string& name, const std::string& value);
    void set(int handle, const std::string& name, const std::string& value);
    // Set a number property of the current object, or of any object by handle.
    void set(const std::string& name, float number);
    void set(int handle, const std::string& name, float number);
    // "faceted" or "flat" edges of the current surface.
    void shading(const std::string& name);

    // Draws the current line in the current axes.
    void draw_line();
    // Draws the label of a reference line beside each of its lines that the limits show.
    void draw_reference_labels(const Line& l, const Axes& a);
    // Reduces every long solid line of the 2-D axes to what their pixel columns show
    // (the configuration pass does, once its limits are settled).
    void reduce_long_lines();

    // =====================================================================
    // Surfaces, pseudo-colour grids, contours and colour maps
    // =====================================================================

    // The next surface.
    int surface();
    // Three-dimensional surfaces over generated, one-row or full-matrix coordinates.
    int surface(const Matrix& Z);
    int surface(const Matrix& Z, const Matrix& V);
    int surface(const Matrix& Z, const RGBGrid& rgb);
    int surface(const Sequence& x, const Sequence& y, const Matrix& Z);
    int surface(const Sequence& x, const Sequence& y, const Matrix& Z, const Matrix& V);
    int surface(const Sequence& x, const Sequence& y, const Matrix& Z, const RGBGrid& rgb);
    int surface(const Matrix& X, const Matrix& Y, const Matrix& Z);
    int surface(const Matrix& X, const Matrix& Y, const Matrix& Z, const Matrix& V);
    int surface(const Matrix& X, const Matrix& Y, const Matrix& Z, const RGBGrid& rgb);
    // A surface with black grid lines over coloured faces.
    int faceted_surface(const Sequence& x, const Sequence& y, const Matrix& Z);
    // A surface of white faces and black grid lines.
    int wire_mesh(const Sequence& x, const Sequence& y, const Matrix& Z);
    // Flat pseudo-colour grids from colour values or explicit colours.
    int pseudocolor(const Matrix& V);
    int pseudocolor(const RGBGrid& rgb);
    int pseudocolor(const Sequence& x, const Sequence& y, const Matrix& V);
    int pseudocolor(const Sequence& x, const Sequence& y, const RGBGrid& rgb);
    int pseudocolor(const Matrix& X, const Matrix& Y, const Matrix& V);
    int pseudocolor(const Matrix& X, const Matrix& Y, const RGBGrid& rgb);
    // Contour lines of Z: 10 levels, n levels, or the given levels.
    int contour(const Matrix& Z);
    int contour(const Matrix& Z, int n);
    int contour(const Matrix& Z, const Sequence& levels);
    int contour(const Sequence& x, const Sequence& y, const Matrix& Z);
    int contour(const Sequence& x, const Sequence& y, const Matrix& Z, int n);
    int contour(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels);
    // Filled contours of Z: 10 bands, n bands between its smallest and largest value, or
    // the bands between the given levels; each band takes the colour of its middle value.
    int filled_contour(const Matrix& Z);
    int filled_contour(const Matrix& Z, int n);
    int filled_contour(const Matrix& Z, const Sequence& levels);
    int filled_contour(const Sequence& x, const Sequence& y, const Matrix& Z);
    int filled_contour(const Sequence& x, const Sequence& y, const Matrix& Z, int n);
    int filled_contour(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels);

    // Images: one flat colour per cell (no interpolation), row 0 at the bottom (at the top
    // after axis("ij")); values through the colour map and colour limits, or colours. The
    // ranges give the centres of the first and last columns and rows (default 1..n).
    // NaN cells are transparent.
    int imagesc(const Matrix& M);
    int imagesc(const Sequence& x_range, const Sequence& y_range, const Matrix& M);
    int image(const RGBGrid& rgb);
    int image(const Sequence& x_range, const Sequence& y_range, const RGBGrid& rgb);

    // Select the colour map by name ("Gray", "HSV", "Jet", "Hot", "Cool", "Spring",
    // "Summer", "Autumn", "Winter", and the perceptual "Viridis", "Plasma", "Inferno",
    // "Magma", "Cividis", "Turbo"); another name gives a magenta ramp.
    void colormap(const std::string& name);
    // Shortcuts: colormap("Gray"), colormap("Jet") and so on.
    void gray();
    void jet();
    void hsv();
    void hot();
    void cool();
    void spring();
    void summer();
    void autumn();
    void winter();
    void viridis();
    void plasma();
    void inferno();
    void magma();
    void cividis();
    void turbo();
    // The colour-map entry for v within lo..hi (clamped to the ends).
    Color value_to_color(double v, double lo, double hi) const;

    // Draws the current surface by its type.
    void draw_surface();
    void draw_flat_surface();  // a pseudo-colour grid in 2-D axes
    void draw_3d_surface();    // a surface in the cube of 3-D axes
    // Draws the contour lines kept with the current surface, labelled when ShowText is on.
    void draw_contour();
    // Draws the current image: one texture on screen, pixel data in EPS, PS and PDF.
    void draw_image();
    // Draws the bands of the current filled contour, and its level lines unless EdgeColor is "none".
    void draw_filled_contour();

    // =====================================================================
    // Patches and bar charts
    // =====================================================================

    // The next patch.
    int patch();
    // Filled polygons (x, y, z are polygon lists), coloured by face colour,
    // by values through the colour map, or by explicit colours.
    int patch(const Matrix& x, const Matrix& y);
    int patch(const Matrix& x, const Matrix& y, const Matrix& z);
    int patch(const Matrix& x, const Matrix& y, const Sequence& c);
    int patch(const Matrix& x, const Matrix& y, const Matrix& z, const Sequence& c);
    int patch(const Matrix& x, const Matrix& y, const ColorList& rgb);
    int patch(const Matrix& x, const Matrix& y, const Matrix& z, const ColorList& rgb);
    // Bar charts: one rectangle from 0 to each value.
    int bar(const Sequence& bx, const Sequence& by, float w);
    int bar(const Sequence& by);
    int bar(const Sequence& by, float w);
    int bar(const Sequence& bx, const Sequence& by);
    // The band between the curves y1 and y2 (a series, or one value for all x) as one
    // patch, face "lb", no edges; it changes sides where the curves cross, and a value
    // that is not finite breaks it.
    int fill_between(const Sequence& x, const Sequence& y1, const Sequence& y2);
    int fill_between(const Sequence& x, const Sequence& y1, double y2);
    // Histograms: bars of the counts of data in automatic bins, in n even bins over its
    // span (n <= 0: automatic), or in the bins between the given edges. set("Normalization",
    // "probability" | "pdf" | "cdf") rescales the bars; NaN and infinite values count nowhere.
    int histogram(const Sequence& data);
    int histogram(const Sequence& data, int bins);
    int histogram(const Sequence& data, const Sequence& edges);
    // Counts of (x, y) pairs in bins x bins even bins over their spans (1..1000 a side),
    // drawn as an image through the colour map; colorbar() reads the counts.
    int histogram2(const Sequence& x, const Sequence& y, int bins);
    // Colour-map colours for values, fixing the axes' colour limits on first use.
    ColorList colors_from_values(const Sequence& c);

    // Draws the current patch by its type.
    void draw_patch();
    void draw_patch_2d();  // in the unit square of 2-D axes, with its faces
    void draw_patch_3d();  // in the cube of 3-D axes

    // =====================================================================
    // Text
    // =====================================================================

    // The next text.
    int text();
    // The next text, at data position (x, y).
    int text(double x, double y, const std::string& s);
    // Draws the current text.
    void draw_text();
    // Draws s at figure-normalised (x, y) in a colour, on screen and for export.
    void draw_string_at(float x, float y, const std::string& s, const TextLook& look = {}, const Color& color = {0, 0, 0});
    // Draws s centred on (x, y, z) of the current 3-D view.
    void draw_string_3d(float x, float y, float z, const std::string& s);
    // Draws s at the current raster position and colour, or queues it while the display pass runs.
    void draw_glyphs(const std::string& s, const TextLook& look = {});
    // Whether a yielding string finds its room free of those drawn before it; it then takes it.
    bool claim_room(const QueuedText& q);
    // Draws the queued strings of the pass over everything else; they stay listed until the next frame.
    void draw_queued_strings();

    // =====================================================================
    // Figure, layer and axes drawing; coordinate mapping
    // =====================================================================

    // Clears the window, draws the current figure and swaps the buffers.
    void draw_figure();
    void draw_layer();       // the current layer's axes
    void draw_axes();        // the current axes' decoration, then its children
    void draw_layer_menu();  // layer boxes and names at the left edge, while the pointer is there
    void draw_axes_2d();     // frame, grid, ticks, labels; leaves the box as the children's view
    // An axes' tick labels in a look, thinned where neighbours would overlap; the y
    // labels' drawer (of the left or the right y axis) returns the widest one's pixels.
    void draw_x_tick_labels(const Axes& a, TextLook look);
    float draw_y_tick_labels(const Axes& a, TextLook look, bool right_axis = false);
    void draw_right_y_axis(const TextLook& tick, const TextLook& label);  // its ticks and texts, in its first line's colour
    void draw_axes_3d();     // the view by azimuth and elevation, axis lines, ticks, letters
    void draw_colorbar();    // colour bands with a frame and labelled ticks
    void draw_legend();      // the box of named children at its corner, over the data
    // The zoom box and the pointer readout, over the picture: on screen only, never in a file.
    void draw_on_screen_aids();
    // Whether the on-screen aids of this frame draw nothing (no zoom box, readout or data tip).
    bool on_screen_aids_idle();

    // Position of a value within the current axes' limits: 0..1 (log10 on a log axis).
    float normalized_x(double x);
    float normalized_y(double y);
    // The same position in figure-normalised window coordinates.
    float figure_x(double x);
    float figure_y(double y);
    // The position mapped to -1..1 for the 3-D cube (always linear).
    float cube_x(double x);
    float cube_y(double y);
    float cube_z(double z);

    // =====================================================================
    // Interaction and export
    // =====================================================================

    // A mouse button event: layer menu, axes selection and capture, wheel zoom (buttons
    // 3 and 4), pan and box-zoom drags, home on a right double click; then a redraw.
    void mouse(int button, int state, int x, int y);
    // The wheel callback: direction 1 up zooms in, -1 down zooms out, like buttons 3 and 4; then a redraw.
    void mouse_wheel(int wheel, int direction, int x, int y);
    void layer_menu_click(int x, int y);                    // toggles the layer under (x, y)
    void select_axes(int button, int state, int x, int y);  // selects the axes under the pointer
    // Dragging: rotates the selected 3-D axes, pans or stretches the zoom box.
    void motion(int x, int y);
    // Pointer tracking: shows the layer menu near the left edge and the pointer's data coordinates.
    void passive_motion(int x, int y);
    // Where the pointer is now, and when it moved: the clock of the data tip starts again.
    void pointer_moved(int x, int y);
    // Decides the data tip of the frame being drawn: the pinned one, else the nearest point
    // within data_tip_radius of a pointer that has rested data_tip_rest_ms, else none.
    void update_data_tip();
    // The tip's text: "x = 1.0, y = 2.0" (", z = ..." where the line has z); empty without one.
    std::string data_tip_text() const;
    // The window pixel (y downwards) of the tip's point; none without a tip or out of view.
    std::optional<std::array<float, 2>> data_tip_pixel() const;
    // Draws the tip's box and the marker on its point, on screen only.
    void draw_data_tip();
    // A left press: pins the tip that shows, or lets a pinned one go when it lands elsewhere.
    void click_data_tip(int x, int y);
    // "p" exports "out.eps", "s" exports "out.png", "q" quits, "h" home, "g" grid of the axes under (x, y).
    void keyboard(unsigned char key, int x, int y);
    // Every axes back to the view its scene gives: limits, 3-D scale and angles.
    void home();
    // Writes the current picture to "out.eps".
    void export_eps();
    // Writes the current picture to "out.png", saying so on standard output.
    void export_png();
    // Writes the current picture in the format its extension names (.eps .ps .pdf .svg .pgf .tex, any
    // case), or as drawn on screen at the window's size for .png (8-bit RGB).
    bool export_file(const std::string& path);

private:
    // Frame-cycle passes; a configuration pass returns whether the scene matched the lists.
    void run_allocation_pass();
    bool run_configuration_pass();
    void run_display_pass();
    void clear_lists_for_level();
    bool counters_match() const;
    // The figure's picture: every layer, the on-screen aids, the layer menu and the strings,
    // on the white of a cleared window; over the kept picture (whose redrawn rectangles
    // were cleared) only what meets `redrawn_area`, with the kept picture's strings.
    void draw_figure_contents();
    // Draws the figure over its kept picture where it changed, and keeps the result;
    // false when the kept picture cannot serve (the figure was then not drawn).
    bool draw_over_kept_picture();
    // Keeps the frame just drawn as the picture the next one starts from.
    void keep_picture();
    // Runs capture passes into an open file until gl2ps stops overflowing; returns its last status.
    int capture_page(std::FILE* file, int format, const char* file_name);
    // The one export path: the picture in the format the extension names, written to a
    // temporary beside path and renamed onto it once complete; the reason when it fails.
    std::optional<std::string> write_picture(const std::string& path);

    // Wheel zoom, drags, home and grid key of the axes under the pointer.
    void zoom_by_wheel(int x, int y, int notches);
    void start_drag(int button, int x, int y);
    void follow_drag(int x, int y);
    void finish_drag(int button, int x, int y);
    void right_press(int x, int y);
    void home_axes(Axes& a);
    void toggle_grid(int x, int y);
    // On-screen aids never written to an export: the zoom box and the pointer readout.
    void draw_zoom_box();
    void draw_pointer_readout();
    // Shared tail of every patch data call: widens the axes' data ranges.
    void widen_patch_range();
    // The image calls' bodies.
    int imagesc_of(const Sequence* x_range, const Sequence* y_range, const Matrix& M);
    int image_of(const Sequence* x_range, const Sequence* y_range, const RGBGrid& rgb);
    // An image as pixel data for gl2ps, over the unit-square rectangle (x0, y0)-(x1, y1).
    void export_image(const Surface& s, float x0, float y0, float x1, float y1);
    // The histogram calls' common body: counts in the given bins, drawn as bars.
    int histogram_bars(const Sequence& data, Sequence edges);
};

}  // namespace liveplot
