// PLACEHOLDER (to be deleted by the lines/text/2-D axes work): empty definitions so the tree links.
#include "plotter.h"
namespace liveplot {
// Every colour code maps to white, (1,1,1), whatever the spec.
Color color_spec_to_rgb(const std::string&) { return {1, 1, 1}; }
// Each of these creation and data calls returns handle 0 and records nothing: no line, point or
// error bar is stored.
int Plotter::line() { return 0; }
int Plotter::line(const Sequence&, const Sequence&) { return 0; }
int Plotter::line(const Sequence&, const Sequence&, const Sequence&) { return 0; }
int Plotter::plot(Sequence, Sequence) { return 0; }
int Plotter::plot(Sequence) { return 0; }
int Plotter::plot(const Array&, const Array&) { return 0; }
int Plotter::plot_log_x(const Sequence&, const Sequence&) { return 0; }
int Plotter::plot_log_y(const Sequence&, const Sequence&) { return 0; }
int Plotter::plot_log_xy(const Sequence&, const Sequence&) { return 0; }
int Plotter::plot_3d(const Sequence&, const Sequence&, const Sequence&) { return 0; }
int Plotter::plot_error_bars(const Sequence&, const Sequence&, const Sequence&) { return 0; }
int Plotter::plot_error_bars(const Sequence&, const Sequence&, const Sequence&, const Sequence&) { return 0; }
void Plotter::add_point(double, double) {}
void Plotter::add_point(double, double, double) {}
void Plotter::add_error_point(double, double, double, double) {}
// The setters ignore their arguments, so no property of any object changes.
void Plotter::set(const std::string&) {}
void Plotter::set(const std::string&, const std::string&) {}
void Plotter::set(int, const std::string&, const std::string&) {}
void Plotter::set(const std::string&, float) {}
void Plotter::set(int, const std::string&, float) {}
// Shading and the drawing routines below emit nothing.
void Plotter::shading(const std::string&) {}
void Plotter::draw_line() {}
// The text calls also return handle 0 without creating a text object.
int Plotter::text() { return 0; }
int Plotter::text(double, double, const std::string&) { return 0; }
void Plotter::draw_text() {}
void Plotter::draw_string_at(float, float, const std::string&) {}
void Plotter::draw_string_3d(float, float, float, const std::string&) {}
// No 2-D axes frame, ticks or labels are drawn.
void Plotter::draw_axes_2d() {}
}  // namespace liveplot
