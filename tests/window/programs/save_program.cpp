// Saves a picture for every path read from standard input, one per line, and says how
// each went: the end-to-end tests change the display between two saves.
#include <liveplot/window.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct Picture : liveplot::Plotter {
    void scene() override {
        plot(liveplot::Sequence{0, 1, 2}, liveplot::Sequence{1, 0, 2});
        set("r");
        title("saved");
    }
} picture;

}  // namespace

int main() {
    std::string path;
    while (std::getline(std::cin, path)) {
        std::printf("%s %s\n", liveplot::save(picture, path) ? "saved" : "failed", path.c_str());
        std::fflush(stdout);
    }
    return 0;
}
