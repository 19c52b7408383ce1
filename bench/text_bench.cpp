// Text per frame: 700 tick labels drawn from the font atlas in one batch, against the
// same strings in the bitmap font, one glutBitmapCharacter per character (the text of
// earlier versions). Run both rows together and read their ratio.
#define GL_GLEXT_PROTOTYPES  // glWindowPos3f
#include "window_main.h"
#include "text/text_drawing.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int label_count = 700;

// Tick labels spread over the window as axes place them, with their window positions.
std::vector<liveplot::QueuedText> labels() {
    std::vector<liveplot::QueuedText> out;
    for (int k = 0; k < label_count; ++k) {
        char s[16];
        std::snprintf(s, sizeof s, "%4.1f", (k % 41) * 0.5 - 10);
        const auto x = static_cast<float>(20 + (k * 37) % (bench::window_width - 60));
        const auto y = static_cast<float>(10 + (k * 13) % (bench::window_height - 20));
        out.push_back({{x, y, 0.5f}, {0, 0, 0}, s, {}});
    }
    return out;
}

void frame_start() {
    glViewport(0, 0, bench::window_width, bench::window_height);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BM_TickLabels_BitmapFont(benchmark::State& state) {
    const std::vector<liveplot::QueuedText> texts = labels();
    for (auto _ : state) {
        frame_start();
        glColor3f(0, 0, 0);
        for (const liveplot::QueuedText& t : texts) {
            glWindowPos3f(t.position[0], t.position[1], t.position[2]);
            for (const char c : t.text) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, static_cast<unsigned char>(c));
        }
        glFinish();
    }
    state.counters["labels"] = label_count;
}
BENCHMARK(BM_TickLabels_BitmapFont)->Unit(benchmark::kMillisecond);

void BM_TickLabels_FontAtlas(benchmark::State& state) {
    const std::vector<liveplot::QueuedText> texts = labels();
    for (auto _ : state) {
        frame_start();
        liveplot::text::draw_strings(texts, bench::window_width, bench::window_height);
        glFinish();
    }
    state.counters["labels"] = label_count;
}
BENCHMARK(BM_TickLabels_FontAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_in_window(argc, argv); }
