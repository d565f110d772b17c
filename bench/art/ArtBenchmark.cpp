// The game's art: drawing every group of resources/art from scratch, drawing one group again after one
// of its SVGs changed, and loading the built bundle's 1x art into the texture cache.
//
// The build is measured by running the art kit's library on the groups the way the build runs the
// program, one group per job on as many threads as the machine has (Ninja's parallel jobs); the
// CMake/Ninja overhead around a command is a few milliseconds and is left out. Each figure is given
// with a reference measured in the same iteration, interleaved, and their ratio:
// - builds against drawing the same SVGs alone (librsvg, no packing or image writing);
// - the 1x load against decoding the same PNG files without making textures.
// Goals: whole art at most 30 s, one group again at most 3 s (8 cores); the 1x load at most 150 ms.

#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxImage.h"
#include "game/NXApplicationContext.h"
#include "platform/linux/PlatformDirectories.h"
#include "tools/artkit/ArtGroup.h"
#include "tools/artkit/GroupBuilder.h"
#include "tools/artkit/SvgRenderer.h"
#include "tools/levelkit/HeadlessLevelWindow.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kArtSources = fs::path(GX_SOURCE_DIR) / "resources/art";

std::vector<artkit::ArtGroup> allGroups() {
    std::vector<artkit::ArtGroup> groups;
    for (const fs::directory_entry& entry : fs::directory_iterator(kArtSources)) {
        if (fs::exists(entry.path() / artkit::kGroupDescriptionFile)) {
            groups.push_back(artkit::readGroup(entry.path().string()));
        }
    }
    std::sort(groups.begin(), groups.end(),
              [](const artkit::ArtGroup& a, const artkit::ArtGroup& b) { return a.sources.size() > b.sources.size(); });
    return groups;
}

// Runs job(i) for every i below count on every hardware thread, as parallel build jobs would.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned index = 0; index < threads; ++index) {
        workers.emplace_back([&] {
            for (std::size_t item = next++; item < count; item = next++) {
                job(item);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void drawOnly(const artkit::ArtGroup& group) {
    for (const std::string& path : group.sources) {
        artkit::SvgSource source(path);
        for (const artkit::Resolution& resolution : artkit::kResolutions) {
            benchmark::DoNotOptimize(source.render(resolution.scale).rgba.data());
        }
    }
}

double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

fs::path scratchBundle() {
    return fs::temp_directory_path() / ("art-bench-" + std::to_string(getpid()));
}

void reportAgainstReference(benchmark::State& state, double measured, double reference, double goal) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["seconds"] = measured / iterations;
    state.counters["reference_seconds"] = reference / iterations;
    state.counters["ratio"] = measured / reference;
    state.counters["goal_seconds"] = goal;
}

void BM_WholeArtFromScratch(benchmark::State& state) {
    const std::vector<artkit::ArtGroup> groups = allGroups();
    double measured = 0.0;
    double reference = 0.0;
    for (auto _ : state) {
        fs::remove_all(scratchBundle());
        measured += secondsOf([&] {
            runInParallel(groups.size(), [&](std::size_t index) {
                artkit::buildGroup(groups[index], scratchBundle().string());
            });
        });
        reference += secondsOf([&] { runInParallel(groups.size(), [&](std::size_t index) { drawOnly(groups[index]); }); });
    }
    fs::remove_all(scratchBundle());
    reportAgainstReference(state, measured, reference, 30.0);
    state.counters["groups"] = static_cast<double>(groups.size());
}
BENCHMARK(BM_WholeArtFromScratch)->Unit(benchmark::kMillisecond)->Iterations(3);

// One SVG changed: its group is drawn again, alone. The group with the most sources is the worst case.
void BM_OneGroupAfterOneSvgChanged(benchmark::State& state) {
    const artkit::ArtGroup largest = allGroups().front();
    double measured = 0.0;
    double reference = 0.0;
    for (auto _ : state) {
        measured += secondsOf([&] { artkit::buildGroup(largest, scratchBundle().string()); });
        reference += secondsOf([&] { drawOnly(largest); });
    }
    fs::remove_all(scratchBundle());
    reportAgainstReference(state, measured, reference, 3.0);
    state.counters["sources"] = static_cast<double>(largest.sources.size());
}
BENCHMARK(BM_OneGroupAfterOneSvgChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every image of the bundle's sd/ folder: frame lists' sheets through the frame cache, the rest
// through the texture cache, as the screens and levels load them.
void BM_BundleAtOneTimesIntoTheTextureCache(benchmark::State& state) {
    gx::platform::setResourceRoot(GX_BUNDLE_DIR);
    levelkit::HeadlessLevelWindow window;
    if (!window.open(gx::GxSize(480, 320), 1.0f)) {
        state.SkipWithError("no GL surface");
        return;
    }
    auto* context = new noxvale::NXApplicationContext();
    context->setResolution(1);
    std::vector<std::string> lists;
    std::vector<std::string> images;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(GX_BUNDLE_DIR) / "sd")) {
        (entry.path().extension() == ".plist" ? lists : images).push_back(entry.path().filename().string());
    }
    double measured = 0.0;
    double reference = 0.0;
    for (auto _ : state) {
        gx::GxSpriteFrameCache::purgeSharedSpriteFrameCache();
        gx::GxTextureCache::purgeSharedTextureCache();
        measured += secondsOf([&] {
            for (const std::string& list : lists) {
                gx::GxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(list.c_str());
            }
            for (const std::string& image : images) {
                benchmark::DoNotOptimize(gx::GxTextureCache::sharedTextureCache()->addImage(image.c_str()));
            }
        });
        reference += secondsOf([&] {
            for (const std::string& image : images) {
                auto* decoded = new gx::GxImage();
                benchmark::DoNotOptimize(decoded->initWithImageFile((fs::path(GX_BUNDLE_DIR) / "sd" / image).c_str()));
                decoded->release();
            }
        });
    }
    reportAgainstReference(state, measured, reference, 0.150);
    state.counters["files"] = static_cast<double>(images.size());
    context->release();
    window.close();
    gx::platform::setResourceRoot("");
}
BENCHMARK(BM_BundleAtOneTimesIntoTheTextureCache)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
