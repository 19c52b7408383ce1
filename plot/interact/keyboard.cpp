// Keyboard commands: "p" exports the picture as EPS, "s" as PNG, "h" returns every axes
// home, "g" switches the grid of the axes under the pointer, "q" quits.
#include "plotter.h"

#include <cstdlib>

namespace liveplot {

void Plotter::keyboard(unsigned char key, int x, int y) {
    if (key == 'p') export_eps();
    else if (key == 's') export_png();
    else if (key == 'q') std::exit(0);
    else if (key == 'h' || key == 'g') {
        if (key == 'h') {
            home();
            data_tip.pinned = 0;
        }
        else toggle_grid(x, y);
        display();  // shown at once, also while the application is paused
    }
}

}  // namespace liveplot
