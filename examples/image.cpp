// An image of a field with its colour bar: a 200 x 300 matrix, one flat colour per cell,
// drawn as one texture; the first row on top, as a picture is read.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct FieldImage : liveplot::Plotter {
    liveplot::Matrix field;

    FieldImage() {
        for (int r = 0; r < 200; ++r) {
            liveplot::Sequence row;
            for (int c = 0; c < 300; ++c) {
                const double x = c / 30.0, y = r / 30.0;
                row.push_back(std::sin(x) * std::cos(1.3 * y) + 0.5 * std::exp(-((x - 6) * (x - 6) + (y - 3) * (y - 3))));
            }
            field.push_back(row);
        }
    }

    void scene() override {
        magma();
        imagesc(liveplot::Sequence{0, 10}, liveplot::Sequence{0, 6.6}, field);
        axis("ij");
        title("a field as an image");
        x_label("x");
        colorbar();
        title("value");
    }
} field_image;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(field_image, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(field_image, {.title = "example_image"});
}
