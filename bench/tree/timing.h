#pragma once
// Timing for the tree's figures: every sample long enough to be stable, the cases of one
// figure taken in turn sample by sample, so that a change of the machine's load weighs on
// all of them alike.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace quill::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A case of a figure: the operation, and how many of them one sample runs.
struct Case {
    std::function<void()> body;
    int repeats = 1;
};

// How often body must run for a sample of at least minimum seconds, from a first timed run
// after one that warms up.
inline int RepeatsFor(const std::function<void()>& body, double minimum) {
    body();
    const double once = std::max(Seconds(body), 1e-7);
    return std::max(1, static_cast<int>(minimum / once + 1));
}

// The median time of one operation of each case, over runs samples taken in turn.
inline std::vector<double> Interleaved(int runs, const std::vector<Case>& cases) {
    std::vector<std::vector<double>> samples(cases.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            samples[i].push_back(Seconds([&] {
                                     for (int r = 0; r < c.repeats; ++r) {
                                         c.body();
                                     }
                                 }) /
                                 c.repeats);
        }
    }
    std::vector<double> medians;
    for (auto& series : samples) {
        medians.push_back(Median(series));
    }
    return medians;
}

// The large case over the small one, each less a cost that is not the tree's; a small case
// that costs no more than that is taken at the resolution of the clock.
inline double GrowthOver(double large, double small, double fixedLarge, double fixedSmall) {
    const double floor = 1e-9;
    return std::max(large - fixedLarge, floor) / std::max(small - fixedSmall, floor);
}

}  // namespace quill::bench
