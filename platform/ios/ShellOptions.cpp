/*
 * Parses the program's command line into a ShellOptions and supplies the usage text.
 * parseShellOptions builds a table from each option that takes a value to a reader closure, which
 * checks the value and writes it into a field of the caller's options. The flags --help and
 * --headless are matched before that table is consulted. Any other argument is either
 * "--name=value" or "--name" followed by the next argument as its value. The first unknown option,
 * missing value or rejected value stops parsing with a one-line message in `error`, and fields set
 * by earlier arguments stay set.
 */
#include "platform/ios/ShellOptions.h"

#include "platform/linux/Excerpt.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

// Returned as is by shellUsage. Besides the options parsed in this file, it describes environment
// variables, files and exit statuses that this file does not read or produce.
const char* const kUsage =
    "usage: oruk [options]\n"
    "  --help                  show this text\n"
    "  --resources DIR         the folder of the game's resources, all of them: nothing is looked up\n"
    "                          elsewhere (default: generated-resources beside the program); it must\n"
    "                          hold the sound banks \"Master Bank.bank\" and \"Master Bank.bank.strings\"\n"
    "  --headless              draw offscreen: no window, no sound device\n"
    "  --frames N              run N frames, then quit (headless: as fast as they draw); a headless run\n"
    "                          without it quits once the first screen is drawn, writing its picture to\n"
    "                          oruk-first-screen.png unless --screenshot names a file, or, given\n"
    "                          --input, once the script is played\n"
    "  --time-step SECONDS     move the engine's clock by SECONDS every frame (headless: one frame, 1/60)\n"
    "  --input FILE            a script of the run, one line an event at its frame (counted from 1):\n"
    "                            FRAME press|release NAME   NAME a pad button (left right up down jump\n"
    "                              validate restart back) or a key (left-arrow right-arrow up-arrow\n"
    "                              down-arrow space return r escape), as the keyboard sends them\n"
    "                            FRAME tap X Y              a click (a finger down and up) at X, Y points\n"
    "                              from the screen's top left corner\n"
    "                            FRAME screenshot FILE.png  the picture of that frame, into FILE.png\n"
    "                              (the rest of the line; relative to the folder the program runs in)\n"
    "                          frames never go back; '#' starts a comment line; at most 1 MiB\n"
    "  --screenshot FILE.png   write a frame to a PNG file: the last one drawn (also when the game\n"
    "                          quits) unless --screenshot-frame\n"
    "  --screenshot-frame N    the frame --screenshot writes, counted from 1\n"
    "\n"
    "The device the game believes it runs on (the game lays out its screens by these facts):\n"
    "  --size WxH              the screen's size in points (default 480x320); headless, the size times\n"
    "                          the scale must fit the GL's drawing surface\n"
    "  --scale S               pixels per point (default: from the display); --size 480x320 --scale 2\n"
    "                          draws 960x640 pixels\n"
    "  --idiom phone|tablet    the kind of device (default phone); the game picks its layouts by it\n"
    "  --model NAME            the device model name the game reads (a desktop has none)\n"
    "  --system-version TEXT   the system version the game reads (default: the kernel release)\n"
    "  --orientation landscape-right|landscape-left|portrait|portrait-upside-down\n"
    "                          the status bar's orientation (default landscape-right)\n"
    "  --language CODE         the preferred language, such as fr or pt-BR (default: from the locale)\n"
    "  --accelerometer-address IP\n"
    "                          the address on which the accelerometer simulation listens for tilt\n"
    "                          datagrams on UDP port 10552 (default 127.0.0.1)\n"
    "\n"
    "Environment:\n"
    "  SOUNDKIT_OUTPUT         wav: record the sound to a WAV file (48 kHz, 16-bit, stereo) instead of\n"
    "                          playing it; silent: mute it; unset: the default sound device\n"
    "  SOUNDKIT_WAV_FILE       the recording's file (default soundkit-recording.wav); a recording\n"
    "                          that cannot be written stops the run\n"
    "  DISPLAY, WAYLAND_DISPLAY  the display server the window opens on\n"
    "  SDL_VIDEODRIVER         a video driver to use instead (offscreen draws a window nobody sees)\n"
    "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG  the preferred language when --language is not given\n"
    "  XDG_DATA_HOME, XDG_CACHE_HOME, HOME  where the settings and caches are kept\n"
    "  GX_GXZ_KEY              the key of encrypted GXZ textures\n"
    "  GX_DEBUG_LOG            1: also print the GL surface's debug lines (its size, its release)\n"
    "\n"
    "Files:\n"
    "  $XDG_DATA_HOME/oruk/UserDefaults.plist (without XDG_DATA_HOME: ~/.local/share/oruk/...)\n"
    "                          the progress and the settings, made with its folder on the first run\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  the run failed: no GL surface could be made, or a screenshot was not written\n"
    "  2  a bad command line or input script, or a screen larger than the GL's drawing surface\n"
    "  3  no window could be opened (run with --headless)\n"
    "  4  the resource folder is missing or empty, or a file in it the game needs (a sound bank, the\n"
    "     scenes file, a screen's document, a font it draws with, a sprite sheet, a frame list or a\n"
    "     picture) is missing, damaged or too large, or a sheet or stage leaves the hero unplayable\n"
    "  5  the sound recording (SOUNDKIT_OUTPUT=wav) could not be opened or written\n"
    "  6  the sound kit failed a call the game relies on\n";

// Accepts a base-10 integer above zero only when strtol consumes the whole text. "12" gives 12,
// "12a" fails because `end` stops at 'a', and "0" and "-3" fail the sign test. Leading blanks and
// a '+' pass, since strtol skips and accepts them. `value` is untouched on failure.
bool parsePositiveLong(const std::string& text, long& value) {
    // strtol sets errno only on overflow, so a stale ERANGE left by an earlier call would
    // otherwise reject a valid number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || parsed <= 0) {
        return false;
    }
    value = parsed;
    return true;
}

// Same rules as parsePositiveLong, through strtod. "0.016" and "1e-2" pass, "1/60" fails because
// parsing stops at '/', and "inf" or "nan" fail the finiteness test.
bool parsePositiveDouble(const std::string& text, double& value) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(parsed) || parsed <= 0.0) {
        return false;
    }
    value = parsed;
    return true;
}

// Splits at the first 'x': "480x320" gives 480 and 320. "480X320" fails because the separator is
// lowercase only. "x320" fails on its empty width, and "480x320x2" fails because "320x2" is not a
// number.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t separator = text.find('x');
    long parsedWidth = 0;
    long parsedHeight = 0;
    // Each side stays within 1..16384, so the casts to int below cannot overflow.
    constexpr long kLargestSide = 16384;
    if (separator == std::string::npos || !parsePositiveLong(text.substr(0, separator), parsedWidth) ||
        !parsePositiveLong(text.substr(separator + 1), parsedHeight) || parsedWidth > kLargestSide ||
        parsedHeight > kLargestSide) {
        return false;
    }
    width = static_cast<int>(parsedWidth);
    height = static_cast<int>(parsedHeight);
    return true;
}

}  // namespace

// A static string, which the caller must not free.
const char* shellUsage() {
    return kUsage;
}

bool parseShellOptions(int argc, const char* const argv[], ShellOptions& options, std::string& error) {
    // --scale rejects anything above 8 pixels per point.
    constexpr double kLargestScale = 8.0;
    using Reader = std::function<bool(const std::string&)>;
    // Each factory returns a closure bound by reference to one field of `options`. The value is
    // stored before it is checked, so a rejected value can still land in the field as the parse
    // returns false.
    const auto text = [](std::string& target) -> Reader {
        return [&target](const std::string& value) {
            target = value;
            return !value.empty();
        };
    };
    // Accepts the empty text: "--model=" leaves the field set to "", which is not the same as
    // unset.
    const auto optionalText = [](std::optional<std::string>& target) -> Reader {
        return [&target](const std::string& value) {
            target = value;
            return true;
        };
    };
    const auto nonEmptyText = [](std::optional<std::string>& target) -> Reader {
        return [&target](const std::string& value) {
            target = value;
            return !value.empty();
        };
    };
    // The choices are copied into a vector because an initializer_list's array lives only until
    // the end of the full expression, while the returned closure outlives it. Matching is exact
    // and case-sensitive.
    const auto oneOf = [](std::optional<std::string>& target, std::initializer_list<const char*> choices) -> Reader {
        std::vector<std::string> allowed(choices.begin(), choices.end());
        return [&target, allowed](const std::string& value) {
            target = value;
            return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
        };
    };
    // Unlike the text readers, this leaves the field unset when the value is not a positive
    // integer.
    const auto count = [](std::optional<long>& target) -> Reader {
        return [&target](const std::string& value) {
            long parsed = 0;
            if (!parsePositiveLong(value, parsed)) {
                return false;
            }
            target = parsed;
            return true;
        };
    };
    // Lookup is by the exact option name. The closures refer to `options` and are used only during
    // this call.
    const std::map<std::string, Reader> withValue = {
        {"--resources", text(options.resources)},
        {"--frames", count(options.frames)},
        {"--time-step",
         [&](const std::string& value) {
             // The field is written only after the value parses, so a bad --time-step leaves
             // timeStep unset.
             double step = 0.0;
             if (!parsePositiveDouble(value, step)) {
                 return false;
             }
             options.timeStep = step;
             return true;
         }},
        {"--screenshot", text(options.screenshotPath)},
        {"--input", nonEmptyText(options.inputPath)},
        {"--screenshot-frame", count(options.screenshotFrame)},
        {"--size",
         [&](const std::string& value) {
             // Both sides are stored together and only on success, so a bad --size never leaves
             // one dimension set.
             int width = 0;
             int height = 0;
             if (!parseSize(value, width, height)) {
                 return false;
             }
             options.screenWidth = width;
             options.screenHeight = height;
             return true;
         }},
        {"--scale",
         [&](const std::string& value) {
             double scale = 0.0;
             // "2" is stored as 2.0f, while "8.5" and "0" are rejected.
             if (!parsePositiveDouble(value, scale) || scale > kLargestScale) {
                 return false;
             }
             options.scale = static_cast<float>(scale);
             return true;
         }},
        {"--idiom", oneOf(options.idiom, {"phone", "tablet"})},
        {"--model", optionalText(options.model)},
        {"--system-version", optionalText(options.systemVersion)},
        {"--orientation",
         oneOf(options.orientation, {"landscape-right", "landscape-left", "portrait", "portrait-upside-down"})},
        {"--language", nonEmptyText(options.language)},
        {"--accelerometer-address", nonEmptyText(options.accelerometerAddress)},
    };
    // Starts at 1 to skip the program's name. A repeated option runs its reader again, so the last
    // value wins.
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        // These exact matches come before the '=' split, so "--help=1" is split to "--help",
        // misses the table and is reported as an unknown option.
        if (argument == "--help") {
            options.help = true;
            continue;
        }
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        std::string value;
        bool hasValue = false;
        const std::size_t equals = argument.find('=');
        // Only arguments starting with "--" are split, at the first '=': "--model=a=b" gives the
        // value "a=b". "foo=bar" is not split and is reported unknown as a whole.
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
            hasValue = true;
        }
        const auto reader = withValue.find(argument);
        // The unknown name comes from the user and is passed through excerpt. Once it is known to
        // be in the table, it is printed as it stands.
        if (reader == withValue.end()) {
            error = "unknown option '" + gx::platform::excerpt(argument) + "'";
            return false;
        }
        if (!hasValue) {
            // The next argument is taken verbatim even when it looks like an option: "--resources
            // --headless" sets resources to "--headless".
            if (index + 1 >= argc) {
                error = "option " + argument + " needs a value";
                return false;
            }
            value = argv[++index];
        }
        if (!reader->second(value)) {
            error = "bad value '" + gx::platform::excerpt(value) + "' for " + argument;
            return false;
        }
    }
    // Also true with no arguments at all, leaving every field at its default.
    return true;
}
