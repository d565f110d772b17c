// Text layout: wrapping into a narrow box against laying the same text out on one line, per character, at
// 1k, 10k and 100k characters. Wrapping stays linear when its cost per character (and the ratio) holds
// steady as the text grows.
#include "platform/linux/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

constexpr int kFontSize = 20;
constexpr int kBoxWidth = 100;

const gx::platform::Font& font() {
    static const std::unique_ptr<gx::platform::Font> shared = gx::platform::Font::system(kFontSize);
    return *shared;
}

double nanosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration lays the text out on one line (the reference) and then wrapped in the box.
void measureAgainstOneLine(benchmark::State& state, const std::string& text) {
    double oneLine = 0;
    double wrapped = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(font().measure(text, 0, 0));
        oneLine += nanosecondsSince(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(font().measure(text, kBoxWidth, 0));
        wrapped += nanosecondsSince(start);
    }
    const double characters = static_cast<double>(state.iterations()) * static_cast<double>(text.size());
    state.counters["one_line_ns_per_char"] = oneLine / characters;
    state.counters["wrapped_ns_per_char"] = wrapped / characters;
    state.counters["ratio"] = wrapped / oneLine;
}

// One word with no place to break: every line is cut inside it.
void BM_WrapUnbrokenWord(benchmark::State& state) {
    measureAgainstOneLine(state, std::string(static_cast<std::size_t>(state.range(0)), 'm'));
}
BENCHMARK(BM_WrapUnbrokenWord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Ordinary words: lines break between them.
void BM_WrapWords(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) {
        text += "word ";
    }
    text.resize(static_cast<std::size_t>(state.range(0)));
    measureAgainstOneLine(state, text);
}
BENCHMARK(BM_WrapWords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Large buffers stay in the heap between iterations rather than being mapped and faulted in anew each
    // time, so the figures show the layout's own cost.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
