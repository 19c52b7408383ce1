// A histogram of simulated measurements as a probability density, with the normal
// density fitted to them drawn over it and a legend naming both.
#include <liveplot/window.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string_view>

// Draws 2000 samples once, in the constructor, and fits a normal density to them; scene() only
// draws the stored sequences.
struct Histogram : liveplot::Plotter {
    liveplot::Sequence samples, x, density;

    Histogram() {
        // A fixed seed, so every run draws the same samples and an exported picture comes out the
        // same each time.
        std::mt19937 engine(7);
        std::normal_distribution<double> noise(5.0, 1.5);
        for (int i = 0; i < 2000; ++i) samples.push_back(noise(engine));
        double mean = 0, square = 0;
        // Dividing each term by n keeps the running sum at the size of one sample; the variance
        // below divides by n - 1, here 1999.
        for (const double s : samples) mean += s / static_cast<double>(samples.size());
        for (const double s : samples) square += (s - mean) * (s - mean) / static_cast<double>(samples.size() - 1);
        const double sigma = std::sqrt(square);
        // 201 points from 0 to 10 in steps of 0.05, the x range that axis() fixes below.
        for (int i = 0; i <= 200; ++i) {
            x.push_back(i * 0.05);
            const double z = (x.back() - mean) / sigma;
            // The peak is 1 / (sigma * sqrt(2 pi)); with sigma near 1.5 that is about 0.27, under
            // the 0.35 top of the axis.
            density.push_back(std::exp(-0.5 * z * z) / (sigma * std::sqrt(2 * std::numbers::pi)));
        }
    }

    void scene() override {
        // The set calls that follow style this histogram; pdf normalisation puts the bars on the
        // same scale as the density curve.
        histogram(samples);
        set("Normalization", "pdf");
        set("FaceColor", "uc");
        set("EdgeColor", "db");
        set("DisplayName", "2000 measurements");
        plot(x, density);
        set("r");
        set("LineWidth", 2.0f);
        set("DisplayName", "fitted normal density");
        axis(0, 10, 0, 0.35);
        legend("NorthEast");
        title("distribution of the measurements");
        x_label("value");
    }
} histogram;

int main(int argc, char** argv) {
    // Only a first argument of exactly "--export" selects a file; the status is 0 when save
    // succeeds and 1 otherwise.
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(histogram, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(histogram, {.title = "example_histogram"});
}
