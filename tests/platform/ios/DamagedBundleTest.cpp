// The program on damaged copies of its bundle, as a user would meet them: each case damages one file the
// game reaches on its way (missing, truncated, random bytes, larger than any resource, or edited into
// values the game cannot play with) and plays the way there by script, headless, in a process of its
// own; the cases run side by side.
#include "engine/core/GxFileUtils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kExitDone = 0;
constexpr int kExitBadResources = 4;

enum class Damage { missing, truncated, randomBytes, oversize, edited };

// Where the script takes the game, and the frames it runs: far enough for the screen to be built.
enum class Route { firstScreen, story, welcome, settings, stages, stage };

struct RouteScript {
    long frames;
    // Presses of the validate button unless named otherwise, each released a frame later.
    std::vector<std::pair<long, const char*>> presses;
};

// The screens build a few frames after the press that leads to them; the stage is built on the loading
// screen.
const std::map<Route, RouteScript> kRoutes = {
    {Route::firstScreen, {10, {}}},
    {Route::story, {60, {{30, "validate"}}}},
    {Route::welcome, {120, {{30, "validate"}, {90, "validate"}}}},
    {Route::settings, {200, {{30, "validate"}, {90, "validate"}, {150, "left"}, {160, "validate"}}}},
    {Route::stages, {190, {{30, "validate"}, {90, "validate"}, {150, "validate"}}}},
    {Route::stage, {240, {{30, "validate"}, {90, "validate"}, {150, "validate"}, {200, "validate"}}}},
};

struct DamageCase {
    // The file in the bundle.
    const char* file;
    Damage damage;
    Route route;
    int status;
    // The one line names the file (its full path ends so, or a missing one is named as the game asks
    // for it) and says what is wrong.
    const char* named;
    const char* says;
    // An edited file's text as the case leaves it.
    std::function<std::string(const std::string& text)> edit = nullptr;
};

// The text with every `from` replaced by `to`.
std::string replacedEverywhere(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The hero's sheet with each of its fixtures (at the offsets resources/art/character/group.json gives them)
// placed far beyond Box2D's reach.
std::string heroFixturesOutOfReach(const std::string& sheet) {
    std::string edited = sheet;
    for (const char* offset : {"{0,8.4}", "{0,16.4}", "{0,28.4}"}) {
        edited = replacedEverywhere(edited, offset, "{0,1e30}");
    }
    return edited;
}

// The stage with its hero's scale, written before its name, set to `scale`.
std::function<std::string(const std::string&)> heroScale(const std::string& scale) {
    return [scale](const std::string& stage) {
        const std::size_t hero = stage.find("<string>Acharacter</string>");
        const std::size_t key = stage.rfind("<key>Scale</key>", hero);
        const std::size_t value = stage.find("{1,1}", key);
        if (hero == std::string::npos || key == std::string::npos || value == std::string::npos) {
            return stage;
        }
        return std::string(stage).replace(value, 5, scale);
    };
}

// The hero's sheet with his body static (type 0) instead of dynamic (2): the sheet's only body.
std::string heroBodyStatic(const std::string& sheet) {
    const std::size_t key = sheet.find("<key>Type</key>");
    const std::size_t value = sheet.find("<string>2</string>", key);
    if (key == std::string::npos || value == std::string::npos) {
        return sheet;
    }
    return std::string(sheet).replace(value, 18, "<string>0</string>");
}

// The hero's sheet with his picture and without his physics, under a key no reader knows.
std::string heroWithoutPhysics(const std::string& sheet) {
    return replacedEverywhere(sheet, "<key>PhysicProperties</key>", "<key>Unknown</key>");
}

// One case a way the game reads a file: the scenes file at start; a picture, a frame list, a screen's
// document and the documents it nests when their screens are built; the labels' and the notices' fonts when
// they are drawn; a sprite-sheet document when a stage is built, and a sheet or stage that leaves the hero
// unplayable; a stage's document, without which the game goes back to the stages screen.
const DamageCase kCases[] = {
    {"oruk.plist", Damage::truncated, Route::firstScreen, kExitBadResources, "/oruk.plist", "is not a property list"},
    {"oruk.plist", Damage::oversize, Route::firstScreen, kExitBadResources, "/oruk.plist", "larger than any resource"},
    {"sd/ui.png", Damage::randomBytes, Route::firstScreen, kExitBadResources, "/sd/ui.png", "is not a picture"},
    {"hd/ui.plist", Damage::truncated, Route::story, kExitBadResources, "/hd/ui.plist", "is not a property list"},
    {"hd/ui.png", Damage::missing, Route::story, kExitBadResources, "file ui.png in the resource folder", "is missing"},
    {"UI/scene_welcome.gui", Damage::missing, Route::welcome, kExitBadResources, "file UI/scene_welcome.gui in",
     "is missing"},
    {"UI/options.gui", Damage::randomBytes, Route::settings, kExitBadResources, "/UI/options.gui",
     "is not a UI document"},
    {"UI/stage.gui", Damage::truncated, Route::stages, kExitBadResources, "/UI/stage.gui", "is truncated or damaged"},
    {"UI/pause.gui", Damage::oversize, Route::stage, kExitBadResources, "/UI/pause.gui", "larger than any resource"},
    {"Character.sheet", Damage::truncated, Route::stage, kExitBadResources, "/Character.sheet",
     "is not a property list"},
    {"Character.sheet", Damage::edited, Route::stage, kExitBadResources, "/Character.sheet",
     "gives the hero \"Acharacter\" no body to play with", &heroFixturesOutOfReach},
    {"Character.sheet", Damage::edited, Route::stage, kExitBadResources, "/Character.sheet",
     "gives the hero \"Acharacter\" a body of type 0, which does not move", &heroBodyStatic},
    {"Character.sheet", Damage::edited, Route::stage, kExitBadResources, "/Character.sheet",
     "gives the hero \"Acharacter\" no body to play with", &heroWithoutPhysics},
    {"stage101.plist", Damage::edited, Route::stage, kExitBadResources, "/stage101.plist",
     "gives the hero \"Acharacter\" the scale {nan,nan}, where each side is played from 0.5 to 2",
     heroScale("{nan,nan}")},
    {"stage101.plist", Damage::edited, Route::stage, kExitBadResources, "/stage101.plist",
     "gives the hero \"Acharacter\" the scale {0,0}", heroScale("{0,0}")},
    {"stage101.plist", Damage::edited, Route::stage, kExitBadResources, "/stage101.plist",
     "gives the hero \"Acharacter\" the scale {1e-30,1e-30}", heroScale("{1e-30,1e-30}")},
    {"stage101.plist", Damage::edited, Route::stage, kExitBadResources, "/stage101.plist",
     "gives the hero \"Acharacter\" the scale {0,1}", heroScale("{0,1}")},
    {"stage101.plist", Damage::edited, Route::stage, kExitBadResources, "/stage101.plist",
     "gives the hero \"Acharacter\" the scale {1e+05,1e+05}", heroScale("{1e5,1e5}")},
    {"stage101.plist", Damage::edited, Route::stage, kExitBadResources, "/stage101.plist",
     "gives the hero \"Acharacter\" the scale {1e+30,1e+30}", heroScale("{1e30,1e30}")},
    {"fonts/Orbitron-Regular.ttf", Damage::missing, Route::firstScreen, kExitBadResources,
     "file fonts/Orbitron-Regular.ttf in", "is missing"},
    {"fonts/Orbitron-Regular.ttf", Damage::truncated, Route::firstScreen, kExitBadResources,
     "/fonts/Orbitron-Regular.ttf", "is not a font that can be drawn"},
    {"fonts/DejaVuSans.ttf", Damage::missing, Route::stage, kExitBadResources, "file fonts/DejaVuSans.ttf in",
     "is missing"},
    {"fonts/DejaVuSans.ttf", Damage::truncated, Route::stage, kExitBadResources, "/fonts/DejaVuSans.ttf",
     "is not a font that can be drawn"},
    {"fonts/DejaVuSans.ttf", Damage::randomBytes, Route::stage, kExitBadResources, "/fonts/DejaVuSans.ttf",
     "is not a font that can be drawn"},
    {"stage101.plist", Damage::truncated, Route::stage, kExitDone, "/stage101.plist",
     "is not a property list (truncated or damaged): its stage is not played"},
    {"stage101.plist", Damage::missing, Route::stage, kExitDone, "file stage101.plist in",
     "is missing: its stage is not played"},
};

const char* damageName(Damage damage) {
    switch (damage) {
    case Damage::missing:
        return "missing";
    case Damage::truncated:
        return "truncated";
    case Damage::randomBytes:
        return "random bytes";
    case Damage::oversize:
        return "oversize";
    case Damage::edited:
        return "edited";
    }
    return "";
}

std::string fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file of the copy gets its own bytes: it is a link to the build's bundle until it is taken away.
void damage(const fs::path& file, const DamageCase& damageCase) {
    const Damage kind = damageCase.damage;
    const std::string original = fileBytes(file);
    ASSERT_FALSE(original.empty()) << file;
    fs::remove(file);
    if (kind == Damage::missing) {
        return;
    }
    std::ofstream out(file, std::ios::binary);
    if (kind == Damage::edited) {
        const std::string edited = damageCase.edit(original);
        ASSERT_NE(edited, original) << file << ": the edit found nothing to change";
        out << edited;
    } else if (kind == Damage::truncated) {
        out << original.substr(0, original.size() / 2);
    } else if (kind == Damage::randomBytes) {
        std::mt19937 random(45);
        std::string noise(original.size(), '\0');
        std::generate(noise.begin(), noise.end(), [&random] { return static_cast<char>(random()); });
        out << noise;
    } else {
        // The whole file, then a hole of zeros past the bound: a sparse file, cheap to make.
        out << original;
        out.close();
        fs::resize_file(file, gx::GxFileUtils::kMaxResourceFileSize + (1 << 20));
    }
}

// A copy of the built bundle made of links, the damaged file excepted.
void copyBundle(const fs::path& copy) {
    std::error_code linkFailure;
    fs::copy(GX_TEST_BUNDLE_DIR, copy, fs::copy_options::recursive | fs::copy_options::create_hard_links,
             linkFailure);
    if (linkFailure) {
        fs::remove_all(copy);
        fs::copy(GX_TEST_BUNDLE_DIR, copy, fs::copy_options::recursive);
    }
}

std::string script(const RouteScript& route) {
    std::ostringstream text;
    for (const auto& [frame, button] : route.presses) {
        text << frame << " press " << button << "\n" << frame + 1 << " release " << button << "\n";
    }
    return text.str();
}

// The environment with the user's folders inside the case's own, so no run sees another's progress.
std::vector<std::string> caseEnvironment(const fs::path& folder) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("XDG_DATA_HOME=", 0) != 0 && text.rfind("XDG_CACHE_HOME=", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    environment.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
    return environment;
}

struct CaseRun {
    fs::path folder;
    pid_t process = -1;
    int status = -1;
};

// Starts the program on the case's damaged copy, its standard error into the case's folder.
pid_t start(const DamageCase& damageCase, const fs::path& folder) {
    const RouteScript& route = kRoutes.at(damageCase.route);
    std::ofstream(folder / "route.input") << script(route);
    std::vector<std::string> command = {GX_PROGRAM,           "--headless",
                                        "--resources",        (folder / "bundle").string(),
                                        "--frames",           std::to_string(route.frames),
                                        "--input",            (folder / "route.input").string()};
    std::vector<std::string> environment = caseEnvironment(folder);
    std::vector<char*> arguments;
    for (std::string& argument : command) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    std::vector<char*> variables;
    for (std::string& variable : environment) {
        variables.push_back(variable.data());
    }
    variables.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t process = -1;
    if (posix_spawn(&process, arguments[0], &actions, nullptr, arguments.data(), variables.data()) != 0) {
        process = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

// Runs every case, as many at once as the machine has cores.
std::vector<CaseRun> runAll(const fs::path& work) {
    std::vector<CaseRun> runs(std::size(kCases));
    const std::size_t parallel = std::max(2u, std::thread::hardware_concurrency());
    std::size_t next = 0;
    std::size_t running = 0;
    std::map<pid_t, std::size_t> caseOf;
    while (next < runs.size() || running > 0) {
        if (next < runs.size() && running < parallel) {
            CaseRun& run = runs[next];
            run.folder = work / ("case" + std::to_string(next));
            fs::create_directories(run.folder);
            copyBundle(run.folder / "bundle");
            damage(run.folder / "bundle" / kCases[next].file, kCases[next]);
            run.process = start(kCases[next], run.folder);
            if (run.process > 0) {
                caseOf[run.process] = next;
                ++running;
            }
            ++next;
            continue;
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended <= 0) {
            break;
        }
        if (const auto found = caseOf.find(ended); found != caseOf.end()) {
            runs[found->second].status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            --running;
        }
    }
    return runs;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        found.push_back(line);
    }
    return found;
}

// The case's run: its status and its one line on standard error.
void expectRun(const DamageCase& damageCase, const CaseRun& run) {
    ASSERT_GT(run.process, 0) << "the program did not start";
    const std::string said = fileBytes(run.folder / "stderr.txt");
    EXPECT_EQ(run.status, damageCase.status) << said;
    const std::vector<std::string> saidLines = lines(said);
    ASSERT_EQ(saidLines.size(), 1u) << said;
    EXPECT_EQ(saidLines[0].rfind("oruk: the resource file ", 0), 0u) << said;
    EXPECT_NE(saidLines[0].find(damageCase.named), std::string::npos) << said;
    EXPECT_NE(saidLines[0].find(damageCase.says), std::string::npos) << said;
}

TEST(DamagedBundle, AFileTheGameNeedsEndsTheRunWithOneLineNamingItAStageOnlyItsOwn) {
    const fs::path work = fs::absolute("damaged-bundle-" + std::to_string(getpid()));
    fs::remove_all(work);
    const std::vector<CaseRun> runs = runAll(work);
    for (std::size_t index = 0; index < runs.size(); ++index) {
        SCOPED_TRACE(std::string(kCases[index].file) + ", " + damageName(kCases[index].damage));
        expectRun(kCases[index], runs[index]);
    }
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(work);
    }
}

}  // namespace
