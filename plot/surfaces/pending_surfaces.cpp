// PLACEHOLDER (to be deleted by the surfaces/contours/3-D axes work): empty definitions so the tree links.
#include "plotter.h"
namespace liveplot {
Matrix contour_lines(const Sequence&, const Sequence&, const Matrix&, const Sequence&) { return {}; }
int Plotter::surface() { return 0; }
int Plotter::surface(const Matrix&) { return 0; }
int Plotter::surface(const Matrix&, const Matrix&) { return 0; }
int Plotter::surface(const Matrix&, const RGBGrid&) { return 0; }
int Plotter::surface(const Sequence&, const Sequence&, const Matrix&) { return 0; }
int Plotter::surface(const Sequence&, const Sequence&, const Matrix&, const Matrix&) { return 0; }
int Plotter::surface(const Sequence&, const Sequence&, const Matrix&, const RGBGrid&) { return 0; }
int Plotter::surface(const Matrix&, const Matrix&, const Matrix&) { return 0; }
int Plotter::surface(const Matrix&, const Matrix&, const Matrix&, const Matrix&) { return 0; }
int Plotter::surface(const Matrix&, const Matrix&, const Matrix&, const RGBGrid&) { return 0; }
int Plotter::faceted_surface(const Sequence&, const Sequence&, const Matrix&) { return 0; }
int Plotter::wire_mesh(const Sequence&, const Sequence&, const Matrix&) { return 0; }
int Plotter::pseudocolor(const Matrix&) { return 0; }
int Plotter::pseudocolor(const RGBGrid&) { return 0; }
int Plotter::pseudocolor(const Sequence&, const Sequence&, const Matrix&) { return 0; }
int Plotter::pseudocolor(const Sequence&, const Sequence&, const RGBGrid&) { return 0; }
int Plotter::pseudocolor(const Matrix&, const Matrix&, const Matrix&) { return 0; }
int Plotter::pseudocolor(const Matrix&, const Matrix&, const RGBGrid&) { return 0; }
int Plotter::contour(const Matrix&) { return 0; }
int Plotter::contour(const Matrix&, int) { return 0; }
int Plotter::contour(const Matrix&, const Sequence&) { return 0; }
int Plotter::contour(const Sequence&, const Sequence&, const Matrix&) { return 0; }
int Plotter::contour(const Sequence&, const Sequence&, const Matrix&, int) { return 0; }
int Plotter::contour(const Sequence&, const Sequence&, const Matrix&, const Sequence&) { return 0; }
void Plotter::draw_surface() {}
void Plotter::draw_flat_surface() {}
void Plotter::draw_3d_surface() {}
void Plotter::draw_contour() {}
void Plotter::draw_axes_3d() {}
void Plotter::draw_colorbar() {}
void Plotter::update_surface() {}
}  // namespace liveplot
