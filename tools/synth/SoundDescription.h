#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
// How decays and releases fall: straight, or fast first and then slowly as struck things do.
enum class EnvelopeShape { Linear, Exponential };

// Attack, decay, sustain and release; times in seconds, the sustain a level from 0 to 1. The attack
// rises straight; decay and release follow the shape and end exactly at their target.
struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
    EnvelopeShape shape = EnvelopeShape::Exponential;
};

// A slow sine that moves something: pitch (depth in semitones), loudness (depth 0 to 1) or a
// filter's cutoff (depth in octaves). A rate of 0 moves nothing.
struct Modulation {
    double rate = 0.0;
    double depth = 0.0;
};

// A change by a factor, reached along an exponential curve after `seconds` and held after it;
// 0 seconds means over the voice's held length.
struct Sweep {
    double factor = 1.0;
    double seconds = 0.0;
};

struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;
    double q = 0.7071;
    // 1: a gentle one-pole filter (low or high pass); 2: a biquad.
    int poles = 2;
    Sweep sweep;
    Modulation modulation;
};

// One sounding layer: an oscillator through a filter, shaped by an envelope.
struct Voice {
    Wave wave = Wave::Sine;
    // Hz; 0 takes the note's pitch times `ratio`. For noise, a pitch holds each random value for
    // one period (a grainier, lower noise); 0 is white noise.
    double pitch = 0.0;
    double ratio = 1.0;
    // The high part of each period of a square wave.
    double duty = 0.5;
    double gain = 1.0;
    // Seconds into the sound and how long the voice is held before its release; a negative length
    // means the default (see `readSoundDescription`). Voices of a track take both from their note.
    double start = 0.0;
    double length = -1.0;
    std::uint32_t seed = 1;
    Sweep sweep;
    Envelope envelope;
    Filter filter;
    Modulation vibrato;
    Modulation tremolo;
};

// One note of a track: a pitch, a hit at the voices' own pitch, or a rest.
struct Note {
    enum class Kind { Pitch, Hit, Rest };
    Kind kind = Kind::Rest;
    double frequency = 0.0;
    double beats = 1.0;
};

// A line of music: its notes played in turn by every voice of the track.
struct Track {
    std::vector<Voice> voices;
    std::vector<Note> notes;
    int repeat = 1;
    // The part of each note's length that it is held before its release.
    double gate = 0.9;
    double gain = 1.0;
};

struct SoundParameter {
    std::string name;
    double minimum = 0.0;
    double maximum = 1.0;
    double defaultValue = 0.0;
};

// A whole sound as its description gives it: how the game plays it (bus, loop, placement,
// parameters) and what it is made of (free voices and tracks of notes).
struct SoundDescription {
    std::string bus;
    bool loop = false;
    bool positional = false;
    std::vector<SoundParameter> parameters;
    std::uint32_t rate = 22050;
    // The loudest sample, in dB below full scale.
    double peak = -6.0;
    double seconds = 0.0;
    // Beats per minute; 0 when the description has no beats.
    double tempo = 0.0;
    std::vector<Voice> voices;
    std::vector<Track> tracks;

    std::size_t frameCount() const;
    // How long a voice of `voices` is held before its release: its length or the default one.
    double heldSeconds(const Voice& voice) const;
    double beatSeconds() const { return tempo > 0.0 ? 60.0 / tempo : 0.0; }
};

// Reads a JSON description. Every field is checked: an unknown field, a missing one, a value of
// the wrong kind or out of its range, a track longer than the sound, a one-shot whose voices sound
// past its end, or a sound that would take too long to render is refused with one line naming the
// field and the problem.
//
// A voice's default length: held to the end of a loop (its release then runs on into the loop's
// start), and released in time to end with a one-shot.
bool readSoundDescription(const std::string& text, SoundDescription* description, std::string* error);

// Reads a description from a file within the tools' input bounds. False, with "PATH: problem" in
// `error`, when the file cannot be read or the description is refused.
bool readSoundDescriptionFile(const std::string& path, SoundDescription* description, std::string* error);

}  // namespace synth
