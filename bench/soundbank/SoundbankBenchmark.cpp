// Reading a generated sound bank of about 10 MB, from memory and from a file on disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "soundbank/BankModel.h"
#include "soundbank/DiskFile.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/ProjectReader.h"
#include "soundbank/RiffStream.h"
#include "tools/bankwriter/BankWriter.h"

namespace {

using namespace soundkit::studio;

constexpr std::size_t kTargetBankBytes = 10 * 1024 * 1024;
// Objects of each kind added per round until the bank reaches its size.
constexpr std::uint32_t kObjectsPerRound = 500;

soundkit::Guid numberedGuid(std::uint32_t number) {
    soundkit::Guid guid;
    guid.data1 = number;
    guid.data2 = 0xBEEF;
    guid.data4[7] = 1;
    return guid;
}

void addRound(BankModel& bank, std::uint32_t& next) {
    for (std::uint32_t i = 0; i < kObjectsPerRound; ++i) {
        auto event = std::make_shared<Event>();
        event->id = numberedGuid(next++);
        event->secondGuid = numberedGuid(next++);
        event->thirdGuid = numberedGuid(next++);
        event->fifthGuid = numberedGuid(next++);
        event->guids = {numberedGuid(next++), numberedGuid(next++), numberedGuid(next++)};
        event->namedValues = {{"priority", 1}, {"category", 2}};
        event->namedStrings = {{"path", "event:/level/ambience/wind"}};
        for (std::uint32_t property = 0; property < 4; ++property) {
            PropertyNode node;
            node.propertyId = property;
            node.firstGuids = {numberedGuid(next++)};
            event->properties[property] = node;
        }
        bank.events.push_back(event);

        auto timeline = std::make_shared<Timeline>();
        timeline->id = numberedGuid(next++);
        timeline->firstItems = {{numberedGuid(next++), 1, 2}, {numberedGuid(next++), 3, 4}};
        timeline->values = {1, 2, 3, 4};
        timeline->namedItems = {{numberedGuid(next++), 1, "marker"}};
        Transition transition;
        transition.firstGuid = numberedGuid(next++);
        transition.conditions = {{numberedGuid(next++), 1, 0}};
        transition.timeline.firstPairs = {{numberedGuid(next++), numberedGuid(next++)}};
        timeline->transitions = {transition};
        timeline->controlGuids = {numberedGuid(next++)};
        bank.timelines.push_back(timeline);

        auto instrument = std::make_shared<MultiInstrument>();
        instrument->id = numberedGuid(next++);
        instrument->playlist.entries = {{numberedGuid(next++), 1}, {numberedGuid(next++), 2}};
        bank.multiInstruments.push_back(instrument);

        auto waveform = std::make_shared<Waveform>();
        waveform->id = numberedGuid(next++);
        bank.waveforms.push_back(waveform);

        auto curve = std::make_shared<Curve>();
        curve->id = numberedGuid(next++);
        curve->points = {{0, 1, 0.5f, 0, 0.0f}, {1, 2, 0.5f, 1, 0.0f}, {2, 3, 0.25f, 2, 0.0f}};
        bank.curves.push_back(curve);
    }
}

const std::vector<std::uint8_t>& generatedBank() {
    static const std::vector<std::uint8_t> bytes = [] {
        BankModel bank;
        bank.id = numberedGuid(0xFFFFFFFF);
        std::uint32_t next = 1;
        std::vector<std::uint8_t> written;
        while (written.size() < kTargetBankBytes) {
            addRound(bank, next);
            written = bankwriter::writeBank(bank);
        }
        return written;
    }();
    return bytes;
}

const std::string& generatedBankPath() {
    static const std::string path = [] {
        const std::string file = "/tmp/bench_soundbank_generated.bank";
        std::ofstream out(file, std::ios::binary);
        const auto& bytes = generatedBank();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }();
    return path;
}

void BM_ReadBankFromMemory(benchmark::State& state) {
    const auto& bytes = generatedBank();
    for (auto _ : state) {
        soundkit::MemoryFile file(bytes.data(), bytes.size());
        RiffStream stream(&file);
        BankModel bank;
        if (readBankForm(bank, stream) != soundkit::kResultOk) {
            state.SkipWithError("the generated bank did not read");
            break;
        }
        benchmark::DoNotOptimize(bank.events.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bank_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadBankFromMemory)->Unit(benchmark::kMillisecond);

void BM_ReadBankFromDisk(benchmark::State& state) {
    const std::string& path = generatedBankPath();
    for (auto _ : state) {
        std::unique_ptr<soundkit::DiskFile> file;
        if (soundkit::DiskFile::open(path, &file) != soundkit::kResultOk) {
            state.SkipWithError("cannot open the generated bank");
            break;
        }
        RiffStream stream(file.get());
        BankModel bank;
        if (readBankForm(bank, stream) != soundkit::kResultOk) {
            state.SkipWithError("the generated bank did not read");
            break;
        }
        benchmark::DoNotOptimize(bank.events.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * generatedBank().size()));
}
BENCHMARK(BM_ReadBankFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
