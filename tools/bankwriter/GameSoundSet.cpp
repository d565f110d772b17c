/*
 * Turns a folder of JSON sound descriptions into the game's `SoundSet`. The description files are
 * found recursively, sorted by relative path and capped at 512. Each one is read, and its bus must
 * be one of `kGameBuses`. Its mono 16-bit frames are then either rendered in memory or read from a
 * pre-rendered WAV, which must match the description's rate and length. Each description adds one
 * `PcmSample` and one `SoundSetEvent` with the same name, pushed in the same order. The first
 * failure stops the whole read and leaves a one-line message in `error`.
 */
#include "tools/bankwriter/GameSoundSet.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "tools/common/Excerpt.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundDescription.h"
#include "tools/synth/Wav.h"

namespace bankwriter {

namespace {

namespace fs = std::filesystem;

// Compared with `extension()`, which includes the leading dot.
constexpr const char* kDescriptionExtension = ".json";
// The check runs before each append, so exactly 512 descriptions are accepted and the 513th fails.
constexpr std::size_t kMostSounds = 512;

// The descriptions' paths under the folder, without their extension, in order ("General/click").
bool findDescriptions(const std::string& directory, std::vector<std::string>* names, std::string* error) {
    // The `error_code` overloads turn an unreadable folder or entry into a message rather than an
    // exception; the loop stops at the first error.
    std::error_code code;
    fs::recursive_directory_iterator entries(directory, code);
    for (; !code && entries != fs::recursive_directory_iterator(); entries.increment(code)) {
        if (!entries->is_regular_file(code) || entries->path().extension() != kDescriptionExtension) {
            continue;
        }
        if (names->size() == kMostSounds) {
            *error = directory + ": more than " + std::to_string(kMostSounds) + " sound descriptions";
            return false;
        }
        // The path is made relative to the folder, its extension is dropped, and it is written
        // with '/' separators. Example: "General/click.json" becomes "General/click" on any
        // platform.
        names->push_back(fs::relative(entries->path(), directory).replace_extension().generic_string());
    }
    if (code) {
        *error = directory + ": cannot be read (" + code.message() + ")";
        return false;
    }
    // Sorting makes the sample and event order independent of the order the file system lists
    // entries in.
    std::sort(names->begin(), names->end());
    return true;
}

bool isGameBus(const std::string& bus) {
    return std::find(std::begin(kGameBuses), std::end(kGameBuses), bus) != std::end(kGameBuses);
}

// A WAV whose rate or frame count differs from what the description yields is refused as stale,
// not converted.
bool readSamples(const synth::SoundDescription& sound, const std::string& wavPath,
                 std::vector<std::int16_t>* samples, std::string* error) {
    std::uint32_t rate = 0;
    if (!synth::readWav(wavPath, &rate, samples, error)) {
        return false;
    }
    if (rate != sound.rate || samples->size() != sound.frameCount()) {
        *error = tools::pathExcerpt(wavPath) + ": not the rendering of its description (render it again)";
        return false;
    }
    return true;
}

}  // namespace

bool readGameSoundSet(const std::string& soundsDirectory, const std::string& renderedDirectory, SoundSet* set,
                      std::string* error) {
    std::vector<std::string> names;
    if (!findDescriptions(soundsDirectory, &names, error)) {
        return false;
    }
    if (names.empty()) {
        *error = soundsDirectory + ": no sound descriptions";
        return false;
    }
    *set = SoundSet();
    set->buses.assign(std::begin(kGameBuses), std::end(kGameBuses));
    for (const std::string& name : names) {
        const std::string file = soundsDirectory + "/" + name + kDescriptionExtension;
        synth::SoundDescription sound;
        std::string problem;
        // The description reader writes its own message into `error`.
        if (!synth::readSoundDescriptionFile(file, &sound, error)) {
            return false;
        }
        if (!isGameBus(sound.bus)) {
            *error =
                tools::pathExcerpt(file) + ": bus: " + tools::quoted(sound.bus) + " is not one of the game's buses";
            return false;
        }
        // The leading '/' makes the event path "event:/General/click"; the 1 is the channel count.
        PcmSample sample{"/" + name, sound.rate, 1, {}};
        const bool sampled = renderedDirectory.empty()
                                 ? synth::renderSound(sound, &sample.frames, &problem)
                                 : readSamples(sound, renderedDirectory + "/" + name + ".wav", &sample.frames, &problem);
        if (!sampled) {
            *error = renderedDirectory.empty() ? tools::pathExcerpt(file) + ": " + problem : problem;
            return false;
        }
        SoundSetEvent event;
        // `sample.name` is copied here, before the sample is moved into the set below.
        event.path = "event:" + sample.name;
        event.sample = sample.name;
        event.bus = sound.bus;
        event.looping = sound.loop;
        event.positional = sound.positional;
        for (const synth::SoundParameter& parameter : sound.parameters) {
            // Parameter ranges are narrowed to float for the event.
            event.parameters.push_back(SoundSetParameter{parameter.name, static_cast<float>(parameter.minimum),
                                                         static_cast<float>(parameter.maximum),
                                                         static_cast<float>(parameter.defaultValue)});
        }
        set->samples.push_back(std::move(sample));
        set->events.push_back(std::move(event));
    }
    return true;
}

}  // namespace bankwriter
