// PLACEHOLDER (to be deleted by the mouse work): empty definitions so the tree links.
#include "plotter.h"
namespace liveplot {
void Plotter::mouse(int, int, int, int) { display(); }
void Plotter::layer_menu_click(int, int) {}
void Plotter::select_axes(int, int, int, int) {}
void Plotter::motion(int, int) {}
void Plotter::passive_motion(int x, int y) { pointer_x = x; pointer_y = y; }
}  // namespace liveplot
