// Reading sound banks made by the bank writer the way the bank load thread does (from a file on
// disk, warm page cache): an object-heavy bank and one that is mostly string table, each read
// repeatedly in this process (steady state) and once in a fresh process (the game's only read,
// with the peak memory it takes against the file's size). The reference beside the steady reads
// reads the same file's bytes without decoding them; the one beside the first reads is a fresh
// process that only takes and touches as much fresh memory as the file holds, the least a read
// that copies the file once pays, run in turn with them.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "soundbank/BankFileReader.h"
#include "soundbank/BankModel.h"
#include "soundbank/DiskFile.h"
#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/StringTableBuilder.h"
#include "tools/bankwriter/TableWriter.h"

namespace {

using namespace soundkit::studio;

constexpr std::size_t kObjectHeavyBytes = 47u * 1024 * 1024;
constexpr std::size_t kStringHeavyBytes = 43u * 1024 * 1024;
// Objects of each kind in one round of the object-heavy bank; paths in a trial string table.
constexpr std::uint32_t kObjectsPerRound = 500;
constexpr std::uint32_t kTrialPaths = 50000;
constexpr const char* kFirstReadOption = "--first-read";
constexpr const char* kFreshMemoryOption = "--fresh-memory";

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

std::vector<std::uint8_t> objectHeavyBank() {
    BankModel bank;
    bank.id = numberedGuid(0xFFFFFFFF);
    std::uint32_t next = 1;
    addRound(bank, next);
    const std::size_t rounds = kObjectHeavyBytes / bankwriter::writeBank(bank).size();
    for (std::size_t round = 1; round < rounds; ++round) {
        addRound(bank, next);
    }
    return bankwriter::writeBank(bank);
}

// Paths shaped like a game's: a few folders deep, sharing their leading folders.
std::string numberedPath(std::uint32_t number) {
    return "event:/World " + std::to_string(number % 7) + "/Stage " + std::to_string(number % 97) + "/Object " +
           std::to_string(number / 97) + "/sound " + std::to_string(number);
}

std::vector<std::uint8_t> bankWithPaths(std::uint32_t pathCount) {
    BankModel bank;
    bank.id = numberedGuid(0xFFFFFFFE);
    bankwriter::StringTableBuilder builder;
    for (std::uint32_t number = 0; number < pathCount; ++number) {
        builder.add(numberedPath(number), numberedGuid(number + 1));
    }
    bankwriter::StringTableData data;
    if (!builder.build(&data)) {
        return {};
    }
    bank.pathTable = std::make_unique<PathTable>(bankwriter::toPathTable(data));
    bank.stringTableBlock = std::make_unique<StringTableBlock>();
    return bankwriter::writeBank(bank);
}

std::vector<std::uint8_t> stringHeavyBank() {
    const std::size_t trialSize = bankWithPaths(kTrialPaths).size();
    return bankWithPaths(static_cast<std::uint32_t>(kTrialPaths * (kStringHeavyBytes / static_cast<double>(trialSize))));
}

// Banks written by this run, removed at its end.
std::vector<std::string>& writtenPaths() {
    static std::vector<std::string> paths;
    return paths;
}

struct BankFile {
    std::string path;
    std::size_t size = 0;
};

BankFile writtenBank(const char* name, std::vector<std::uint8_t> (*make)()) {
    const std::vector<std::uint8_t> bytes = make();
    BankFile file{"/tmp/bench_soundbank_" + std::to_string(getpid()) + "_" + name + ".bank", bytes.size()};
    std::ofstream out(file.path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    writtenPaths().push_back(file.path);
    return file;
}

const BankFile& objectHeavyFile() {
    static const BankFile file = writtenBank("objects", objectHeavyBank);
    return file;
}

const BankFile& stringHeavyFile() {
    static const BankFile file = writtenBank("strings", stringHeavyBank);
    return file;
}

bool readBankFile(const std::string& path) {
    BankModel bank;
    bank.source.mode = BankSourceMode::FilePath;
    bank.source.path = path;
    return readBank(bank) == soundkit::kResultOk;
}

void reportSize(benchmark::State& state, const BankFile& file) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size));
    state.counters["bank_MB"] = static_cast<double>(file.size) / (1024.0 * 1024.0);
}

void steadyRead(benchmark::State& state, const BankFile& file) {
    for (auto _ : state) {
        if (!readBankFile(file.path)) {
            state.SkipWithError("the generated bank did not read");
            break;
        }
    }
    reportSize(state, file);
}

// The reference: the file's bytes through the same buffered file, undecoded.
void rawRead(benchmark::State& state, const BankFile& file) {
    std::vector<std::uint8_t> bytes(file.size);
    for (auto _ : state) {
        std::unique_ptr<soundkit::DiskFile> disk;
        std::size_t read = 0;
        if (soundkit::DiskFile::open(file.path, &disk) != soundkit::kResultOk ||
            disk->read(bytes.data(), bytes.size(), &read) != soundkit::kResultOk) {
            state.SkipWithError("cannot read the generated bank");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    reportSize(state, file);
}

struct FreshProcessReport {
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    double peakKilobytes = 0.0;
};

// Runs `option` with `argument` in a fresh copy of this program, which reports its seconds, its CPU
// seconds and its peak memory above what the process held before.
bool runFreshProcess(const char* option, const std::string& argument, FreshProcessReport* report) {
    int channel[2];
    if (pipe(channel) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        execl("/proc/self/exe", "bench_soundbank", option, argument.c_str(), nullptr);
        _exit(127);
    }
    close(channel[1]);
    char text[128] = {};
    const ssize_t length = read(channel[0], text, sizeof text - 1);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return length > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(text, "%lf %lf %lf", &report->seconds, &report->cpuSeconds, &report->peakKilobytes) == 3;
}

// One read in a fresh copy of this program, in turn with the fresh-memory reference of the same
// size. The time is the wall clock's; the read's own CPU seconds are reported beside it, since on
// a loaded machine the wall clock also counts waiting for a core.
void firstRead(benchmark::State& state, const BankFile& file) {
    double peakRatio = 0.0;
    double cpuSecondsTotal = 0.0;
    double freshSecondsTotal = 0.0;
    double readSecondsTotal = 0.0;
    for (auto _ : state) {
        FreshProcessReport fresh;
        FreshProcessReport read;
        if (!runFreshProcess(kFreshMemoryOption, std::to_string(file.size), &fresh) ||
            !runFreshProcess(kFirstReadOption, file.path, &read)) {
            state.SkipWithError("the fresh process did not run");
            break;
        }
        state.SetIterationTime(read.seconds);
        cpuSecondsTotal += read.cpuSeconds;
        freshSecondsTotal += fresh.seconds;
        readSecondsTotal += read.seconds;
        peakRatio = read.peakKilobytes * 1024.0 / static_cast<double>(file.size);
    }
    reportSize(state, file);
    state.counters["peak_memory_per_file_byte"] = peakRatio;
    const double megabytes = static_cast<double>(state.iterations()) * static_cast<double>(file.size) / (1024.0 * 1024.0);
    if (cpuSecondsTotal > 0.0 && freshSecondsTotal > 0.0 && readSecondsTotal > 0.0) {
        state.counters["cpu_MB_per_s"] = megabytes / cpuSecondsTotal;
        state.counters["fresh_memory_MB_per_s"] = megabytes / freshSecondsTotal;
        state.counters["read_per_fresh_memory"] = freshSecondsTotal / readSecondsTotal;
    }
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process's peak resident memory so far (kB). The kernel's usage counters would carry the
// parent's peak across the exec; this one starts afresh with the program.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// Times `work` in this process and reports it as a fresh process does.
template <typename Work>
int reportFreshProcessWork(Work&& work) {
    const long before = peakKilobytes();
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!work()) {
        return EXIT_FAILURE;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const double cpuSeconds = threadCpuSeconds() - cpuStart;
    std::printf("%.9f %.9f %ld\n", seconds.count(), cpuSeconds, peakKilobytes() - before);
    return EXIT_SUCCESS;
}

// Takes `bytes` of fresh memory and writes every byte once.
bool touchFreshMemory(std::size_t bytes) {
    auto* memory = static_cast<unsigned char*>(std::malloc(bytes));
    if (memory == nullptr) {
        return false;
    }
    std::memset(memory, 1, bytes);
    benchmark::DoNotOptimize(memory);
    std::free(memory);
    return true;
}

void BM_ReadObjectHeavyBank(benchmark::State& state) { steadyRead(state, objectHeavyFile()); }
void BM_ReadObjectHeavyBankRawBytes(benchmark::State& state) { rawRead(state, objectHeavyFile()); }
void BM_ReadStringHeavyBank(benchmark::State& state) { steadyRead(state, stringHeavyFile()); }
void BM_ReadStringHeavyBankRawBytes(benchmark::State& state) { rawRead(state, stringHeavyFile()); }
void BM_FirstReadObjectHeavyBank(benchmark::State& state) { firstRead(state, objectHeavyFile()); }
void BM_FirstReadStringHeavyBank(benchmark::State& state) { firstRead(state, stringHeavyFile()); }

BENCHMARK(BM_ReadObjectHeavyBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjectHeavyBankRawBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStringHeavyBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStringHeavyBankRawBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstReadObjectHeavyBank)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstReadStringHeavyBank)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A string table of a million paths built by the bank writer.
void BM_BuildMillionPathTable(benchmark::State& state) {
    constexpr std::uint32_t kPaths = 1000000;
    for (auto _ : state) {
        bankwriter::StringTableBuilder builder;
        for (std::uint32_t number = 0; number < kPaths; ++number) {
            builder.add(numberedPath(number), numberedGuid(number + 1));
        }
        bankwriter::StringTableData data;
        benchmark::DoNotOptimize(builder.build(&data));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPaths));
}
BENCHMARK(BM_BuildMillionPathTable)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kFirstReadOption) == 0) {
        return reportFreshProcessWork([&] { return readBankFile(argv[2]); });
    }
    if (argc == 3 && std::strcmp(argv[1], kFreshMemoryOption) == 0) {
        const std::size_t bytes = std::strtoull(argv[2], nullptr, 10);
        return reportFreshProcessWork([&] { return touchFreshMemory(bytes); });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& path : writtenPaths()) {
        std::remove(path.c_str());
    }
    return 0;
}
