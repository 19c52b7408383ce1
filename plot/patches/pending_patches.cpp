// PLACEHOLDER (to be deleted by the patches work): empty definitions so the tree links.
#include "plotter.h"
namespace liveplot {
// Each creation and data call here returns 0, a handle no object carries, because every handle
// adds a kind code from 1 to 7. No record is made or matched, and nothing reaches the axes' data
// ranges.
int Plotter::patch() { return 0; }
int Plotter::patch(const Matrix&, const Matrix&) { return 0; }
int Plotter::patch(const Matrix&, const Matrix&, const Matrix&) { return 0; }
int Plotter::patch(const Matrix&, const Matrix&, const Sequence&) { return 0; }
int Plotter::patch(const Matrix&, const Matrix&, const Matrix&, const Sequence&) { return 0; }
int Plotter::patch(const Matrix&, const Matrix&, const ColorList&) { return 0; }
int Plotter::patch(const Matrix&, const Matrix&, const Matrix&, const ColorList&) { return 0; }
int Plotter::bar(const Sequence&, const Sequence&, float) { return 0; }
int Plotter::bar(const Sequence&) { return 0; }
int Plotter::bar(const Sequence&, float) { return 0; }
int Plotter::bar(const Sequence&, const Sequence&) { return 0; }
// An empty list; draw_polygons fills any polygon without a colour of its own in the face colour.
ColorList Plotter::colors_from_values(const Sequence&) { return {}; }
// Nothing is drawn, whatever the patch's type.
void Plotter::draw_patch() {}
void Plotter::draw_patch_2d() {}
void Plotter::draw_patch_3d() {}
void Plotter::widen_patch_range() {}
}  // namespace liveplot
