// The sound kit's per-frame update with the game's banks loaded and nothing queued or playing, on
// the silent output: what every frame of a quiet scene costs the game's thread (goal: at most 1 µs).
// The reference beside it is one lock and wake of a condition variable, what an update that wakes
// the update thread pays at least.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "soundkit/StudioSystem.h"
#include "soundkit/System.h"

namespace {

namespace studio = soundkit::studio;

constexpr int kChannels = 64;

// The Studio system with the game's two banks, as the build writes them, loaded for the whole run.
studio::System* loadedKit() {
    static studio::System* const kit = [] {
        const std::string directory = GX_GAME_BANK_DIRECTORY;
        auto* system = new studio::System;
        soundkit::System* lowLevel = nullptr;
        studio::Bank bank;
        const bool ready = system->getLowLevelSystem(&lowLevel) == soundkit::kResultOk &&
                           lowLevel->setOutput(soundkit::OutputType::NoSound) == soundkit::kResultOk &&
                           system->initialize(kChannels, 0, 0, nullptr) == soundkit::kResultOk &&
                           system->loadBankFile((directory + "/Master Bank.bank").c_str(), 0, &bank) ==
                               soundkit::kResultOk &&
                           system->loadBankFile((directory + "/Master Bank.bank.strings").c_str(), 0, &bank) ==
                               soundkit::kResultOk;
        return ready ? system : nullptr;
    }();
    return kit;
}

void BM_IdleUpdate(benchmark::State& state) {
    studio::System* kit = loadedKit();
    if (kit == nullptr) {
        state.SkipWithError("the kit did not start");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit->update());
    }
}
BENCHMARK(BM_IdleUpdate);

void BM_ReferenceLockAndWake(benchmark::State& state) {
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    for (auto _ : state) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            requested = true;
        }
        wake.notify_one();
        benchmark::DoNotOptimize(requested);
    }
}
BENCHMARK(BM_ReferenceLockAndWake);

}  // namespace

BENCHMARK_MAIN();
