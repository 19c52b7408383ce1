// A short redraw sequence of a scene that uses every kind of object, for memcheck:
// lines with markers and error bars, text, a surface with a colour bar, a
// pseudo-colour grid, contours, patches and bars; then a mouse click and an export.
#include "plotter.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

using namespace liveplot;

Matrix field(int rows, int cols) {
    Matrix z(static_cast<std::size_t>(rows), Sequence(static_cast<std::size_t>(cols)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) z[r][c] = std::sin(0.4 * c) * std::cos(0.3 * r);
    return z;
}

struct Demanding : Plotter {
    void scene() override {
        const Sequence x = {1, 2, 3, 4, 5};
        const Sequence y = {2, 4, 3, 5, 1};
        subplot(2, 2, 1);
        plot(x, y);
        set("o");
        plot_error_bars(x, y, Sequence{0.5, 0.2, 0.3, 0.1, 0.4});
        text(2, 3, "label");
        title("lines");
        grid("on");
        subplot(2, 2, 2);
        surface(field(12, 15));
        shading("faceted");
        colorbar();
        subplot(2, 2, 3);
        pseudocolor(field(8, 8));
        contour(field(20, 20), 6);
        subplot(2, 2, 4);
        bar(Sequence{3, 1, 2});
        patch(Matrix{{0, 1, 1}, {2, 3, 3}}, Matrix{{0, 0, 1}, {0, 0, 1}}, Sequence{5, 10});
    }
};

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 300);
    glutCreateWindow("memcheck");
    Demanding p;
    p.reshape(400, 300);
    p.passive_motion(5, 5);
    for (int i = 0; i < 3; ++i) p.display();
    p.mouse(0, 0, 100, 100);
    p.mouse(0, 0, 110, 100);
    p.export_eps();
    return 0;
}
