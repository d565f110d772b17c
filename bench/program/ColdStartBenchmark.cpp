// Cold start to the first screen drawn (goal: at most 1.5 times the floor): the program as a fresh
// process, headless, until it has drawn the display-quality screen, against the floor of any GL program
// here, a fresh process that makes a GL ES context on the same EGL platform and draws one frame. The two
// run alternately in one run, each iteration in the other order, so the machine's load falls on both.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The first scene waits 0.1 s (six frames) before it builds the display screen, drawn in the seventh.
constexpr const char* kFramesToTheFirstScreen = "7";

// Runs the command with its output thrown away; its wall time in seconds, negative when it failed.
double timedRun(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) {
        return -1.0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

// Whether the picture holds more than one colour: a screen, not the empty first scene.
bool showsAScreen(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        return false;
    }
    std::set<std::vector<png_byte>> colours;
    for (std::size_t pixel = 0; pixel + 2 < pixels.size() && colours.size() < 2; pixel += 3) {
        colours.insert({pixels[pixel], pixels[pixel + 1], pixels[pixel + 2]});
    }
    return colours.size() > 1;
}

void BM_ColdStartToTheFirstScreen(benchmark::State& state) {
    // The program keeps the player's progress: a folder of the benchmark's own, not the user's.
    const std::string home = std::filesystem::temp_directory_path() / ("oruk-cold-start-" + std::to_string(getpid()));
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    const std::vector<std::string> program = {GX_PROGRAM, "--headless", "--frames", kFramesToTheFirstScreen};
    const std::vector<std::string> floor = {GX_EGL_FLOOR};

    std::vector<std::string> checked = program;
    checked.insert(checked.end(), {"--screenshot", home + "/first.png"});
    if (timedRun(checked) < 0.0 || !showsAScreen(home + "/first.png")) {
        state.SkipWithError("the program did not draw its first screen");
        return;
    }
    double programSeconds = 0.0;
    double floorSeconds = 0.0;
    bool programFirst = true;
    for (auto _ : state) {
        const double first = timedRun(programFirst ? program : floor);
        const double second = timedRun(programFirst ? floor : program);
        if (first < 0.0 || second < 0.0) {
            state.SkipWithError("a run failed");
            break;
        }
        const double programRun = programFirst ? first : second;
        programSeconds += programRun;
        floorSeconds += programFirst ? second : first;
        state.SetIterationTime(programRun);
        programFirst = !programFirst;
    }
    std::filesystem::remove_all(home);
    const double iterations = static_cast<double>(state.iterations());
    if (iterations > 0.0 && floorSeconds > 0.0) {
        state.counters["program_ms"] = programSeconds * 1000.0 / iterations;
        state.counters["floor_ms"] = floorSeconds * 1000.0 / iterations;
        state.counters["program_per_floor"] = programSeconds / floorSeconds;
    }
}
BENCHMARK(BM_ColdStartToTheFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
