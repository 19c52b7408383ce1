// Test harness: capture what a redraw draws (OpenGL feedback), read pixels, export.
#pragma once

#include "plotter.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace liveplot::test {

// Size of the one window every test process opens; tests reshape within it.
constexpr int window_width = 800;
constexpr int window_height = 600;

struct Vertex {
    float x = 0, y = 0, z = 0;     // window pixels, origin bottom-left
    float r = 0, g = 0, b = 0, a = 0;
};

// One primitive as OpenGL feedback reports it. Line strips and loops come back as
// separate segments; quads and polygons as triangles.
struct Primitive {
    enum Kind { Point, Line, Polygon, Bitmap, PassThrough } kind = Point;
    std::vector<Vertex> vertices;  // a Bitmap has its raster position as its one vertex
    float token = 0;               // a PassThrough's value
};

// Runs draw in feedback mode and returns every primitive it produced.
std::vector<Primitive> capture(const std::function<void()>& draw);
// One redraw of the plotter (display()) in feedback mode.
std::vector<Primitive> capture_redraw(Plotter& p);

// Primitives of one kind.
std::vector<Primitive> only(const std::vector<Primitive>& all, Primitive::Kind kind);
// Whether a and b are within tol of each other.
bool near(float a, float b, float tol = 0.51f);
// Line segments whose ends match (x1, y1)-(x2, y2) in either direction.
int count_segments(const std::vector<Primitive>& all, float x1, float y1, float x2, float y2, float tol = 0.51f);

// RGB of the back buffer at window pixel (x, y), origin bottom-left, after glFinish.
std::array<unsigned char, 3> pixel(int x, int y);
// RGB of the back buffer's lower-left width x height pixels, rows from the bottom, after glFinish.
std::vector<unsigned char> back_buffer_pixels(int width, int height);
// Draws a plotter's picture without the buffer swap, so the back buffer can be read.
void draw_without_swap(Plotter& p);
// Clears the window to white and draws one string at its centre, ready to be read.
void draw_lone_string(const std::string& s, const TextLook& look);

// A fresh folder that becomes the working directory for the fixture's lifetime.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    // Whole contents of a file in the folder ("" when missing).
    std::string read(const std::string& name) const;

private:
    std::string path_;
    std::string previous_;
};

// Names of the entries of a folder (hidden ones too: temporaries left behind show).
std::set<std::string> entries(const std::string& folder);

// What a shell command prints on standard output (standard error is dropped), and its
// exit status (-1 when it did not exit normally).
std::string command_output(const std::string& command, int& status);

// Renders an EPS file to PNG with ghostscript; returns gs's exit status.
int render_eps(const std::string& eps, const std::string& png);

// What a shell command prints on standard output, without the trailing newlines.
std::string output_of(const std::string& command);
// "codec,width,height,pix_fmt,frames" of a film's video stream, as ffprobe counts it.
std::string probe_film(const std::string& film);

}  // namespace liveplot::test
