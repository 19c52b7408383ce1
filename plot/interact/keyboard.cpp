// Keyboard commands: "p" exports the picture as EPS, "s" as PNG, "q" quits.
#include "plotter.h"

#include <cstdlib>

namespace liveplot {

void Plotter::keyboard(unsigned char key, int, int) {
    if (key == 'p') export_eps();
    else if (key == 's') export_png();
    else if (key == 'q') std::exit(0);
}

}  // namespace liveplot
