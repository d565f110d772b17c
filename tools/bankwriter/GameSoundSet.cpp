#include "tools/bankwriter/GameSoundSet.h"

#include <cmath>
#include <string>

namespace bankwriter {

namespace {

constexpr std::uint32_t kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
constexpr std::int16_t kLoudness = 12000;

// A tone at `pitch` Hz; a one-shot fades out, a loop keeps its level so it repeats without a gap.
std::vector<std::int16_t> tone(double pitch, double seconds, bool fading) {
    std::vector<std::int16_t> frames(static_cast<std::size_t>(kRate * seconds));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        const double envelope = fading ? std::exp(-time * 8.0) : 0.5;
        frames[i] = static_cast<std::int16_t>(kLoudness * envelope * std::sin(kTwoPi * pitch * time));
    }
    return frames;
}

struct GameSound {
    const char* path;
    const char* bus;
    double pitch;
    double seconds;
    bool looping;
};

// Loops last a whole number of their tone's periods, so they repeat cleanly.
constexpr GameSound kGameSounds[] = {
    {"/Oruk/Oruk_run", "bus:/bruitage", 200.0, 0.5, true},
    {"/Oruk/Oruk_jump", "bus:/bruitage", 300.0, 0.5, true},
    {"/Oruk/Oruk_2jump", "bus:/bruitage", 400.0, 0.5, true},
    {"/Oruk/Oruk_atterisage", "bus:/bruitage", 150.0, 0.2, true},
    {"/Oruk/Oruk_jetpackfly", "bus:/bruitage", 100.0, 0.5, true},
    {"/Oruk/Oruk_Apparition", "bus:/bruitage", 600.0, 0.5, true},
    {"/General/molecule", "bus:/bruitage", 990.0, 0.3, false},
    {"/General/atoms", "bus:/bruitage", 1320.0, 0.15, false},
    {"/General/endword", "bus:/Reverb", 520.0, 0.6, false},
    {"/General/respawn", "bus:/Reverb", 440.0, 0.4, false},
    {"/General/click", "bus:/bruitage", 1760.0, 0.08, false},
    {"/General/atomcompt", "bus:/bruitage", 1100.0, 0.05, false},
    {"/General/badgelose", "bus:/bruitage", 220.0, 0.4, false},
    {"/General/badgwin1", "bus:/bruitage", 660.0, 0.3, false},
    {"/General/badgwin2", "bus:/bruitage", 780.0, 0.3, false},
    {"/General/badgwin3", "bus:/bruitage", 880.0, 0.3, false},
    {"/General/highscore", "bus:/Reverb", 1040.0, 0.6, false},
    {"/Music/Background_story", "bus:/background", 110.0, 2.0, true},
    {"/Music/Background_home", "bus:/background", 130.0, 2.0, true},
    {"/Music/Background_win", "bus:/background", 165.0, 2.0, true},
    {"/Music/Background_end", "bus:/background", 98.0, 2.0, true},
    {"/Music/Background_final", "bus:/background", 147.0, 2.0, true},
};

constexpr const char* kAtomsPath = "/General/atoms";
constexpr const char* kAtomPitchParameter = "Atompitch";

}  // namespace

SoundSet gameSoundSet() {
    SoundSet set;
    set.buses = {"bus:/bruitage", "bus:/Reverb", "bus:/background"};
    for (const GameSound& sound : kGameSounds) {
        const std::string path = sound.path;
        set.samples.push_back(PcmSample{path, kRate, 1, tone(sound.pitch, sound.seconds, !sound.looping)});
        SoundSetEvent event;
        event.path = "event:" + path;
        event.sample = path;
        event.bus = sound.bus;
        event.looping = sound.looping;
        if (path == kAtomsPath) {
            event.parameters.push_back(SoundSetParameter{kAtomPitchParameter, 0.0f, 1.0f, 0.0f});
        }
        set.events.push_back(event);
    }
    return set;
}

}  // namespace bankwriter
