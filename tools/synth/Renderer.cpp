/*
 * Mixes a SoundDescription into a buffer of doubles, one per sample. Each standalone voice is
 * struck once, and each track turns its non-rest notes into strikes played by all its voices.
 * addVoice renders one strike sample by sample with its own envelope, oscillator and filter and
 * adds it into the mix, wrapping past the end only for loops. renderSound then scales the whole
 * mix so its loudest sample lands at the peak level, given in decibels below full scale, and
 * rounds it to 16 bits.
 */
#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Oscillator.h"

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFullScale = 32767.0;
constexpr double kSilence = 1e-9;

// One sounding of a voice: when it starts, how long it is held, the note it plays.
struct Strike {
    double start = 0.0;
    double held = 0.0;
    double noteFrequency = 0.0;
    // The note's position in its track, counting rests and repeats; it seeds the noise of that
    // strike.
    std::uint32_t index = 0;
    double gain = 1.0;
};

std::size_t toSamples(double seconds, double rate) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

// The factor a sweep has reached after `sample` of its `span` samples.
double swept(const Sweep& sweep, std::size_t sample, std::size_t span) {
    if (sweep.factor == 1.0) {
        return 1.0;
    }
    // Progress stops at 1, so after the span the factor stays at its end value, and a zero span
    // jumps straight there; a factor of 4 over 100 samples gives 2 at sample 50.
    const double progress = span == 0 ? 1.0 : std::min(1.0, static_cast<double>(sample) / static_cast<double>(span));
    return std::pow(sweep.factor, progress);
}

double wobble(const Modulation& modulation, double time) {
    return modulation.rate == 0.0 ? 0.0 : modulation.depth * std::sin(kTwoPi * modulation.rate * time);
}

void addVoice(const Voice& voice, const Strike& strike, const SoundDescription& sound, std::vector<double>* mix) {
    const double rate = sound.rate;
    const std::size_t start = toSamples(strike.start, rate);
    const std::size_t held = toSamples(strike.held, rate);
    const EnvelopeCurve envelope(voice.envelope, rate, held);
    // A hit passes a note frequency of 0, so tonal voices then rely on their own pitch, which
    // readTrack demands; a noise voice with pitch 0 gives a new value every sample.
    const double frequency =
        voice.pitch > 0.0 || voice.wave == Wave::Noise ? voice.pitch : strike.noteFrequency * voice.ratio;
    // With no sweep time, a sweep spans the held part of the note.
    const std::size_t pitchSpan = voice.sweep.seconds > 0.0 ? toSamples(voice.sweep.seconds, rate) : held;
    const std::size_t cutoffSpan =
        voice.filter.sweep.seconds > 0.0 ? toSamples(voice.filter.sweep.seconds, rate) : held;
    // Each note of a noise voice gets its own noise, the same on every render.
    Oscillator oscillator(voice.wave, voice.duty, (std::uint64_t{voice.seed} << 32) | strike.index);
    FilterState filter(voice.filter, rate);
    const std::size_t frames = mix->size();
    for (std::size_t sample = 0; sample < envelope.length(); ++sample) {
        std::size_t at = start + sample;
        if (at >= frames) {
            if (!sound.loop) {
                break;
            }
            // A loop's tail adds into its start; a one-shot just stops at the end of the buffer.
            at %= frames;
        }
        // Seconds since the strike began, which drives vibrato, filter modulation and tremolo.
        const double time = sample / rate;
        // Vibrato is in semitones, hence the division by 12 inside exp2.
        const double pitch =
            frequency * swept(voice.sweep, sample, pitchSpan) * std::exp2(wobble(voice.vibrato, time) / 12.0);
        double value = oscillator.next(pitch / rate);
        const double cutoff =
            voice.filter.cutoff * swept(voice.filter.sweep, sample, cutoffSpan) * std::exp2(wobble(voice.filter.modulation, time));
        value = filter.process(value, cutoff);
        // Tremolo starts at full level and dips to 1 - depth halfway through each cycle.
        const double tremolo =
            1.0 - voice.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * voice.tremolo.rate * time));
        (*mix)[at] += value * envelope.level(sample) * tremolo * voice.gain * strike.gain;
    }
}

void addTrack(const Track& track, const SoundDescription& sound, std::vector<double>* mix) {
    const double beat = sound.beatSeconds();
    double start = 0.0;
    std::uint32_t index = 0;
    for (int round = 0; round < track.repeat; ++round) {
        for (const Note& note : track.notes) {
            if (note.kind != Note::Kind::Rest) {
                Strike strike;
                strike.start = start;
                strike.held = note.beats * track.gate * beat;
                strike.noteFrequency = note.kind == Note::Kind::Pitch ? note.frequency : 0.0;
                strike.index = index;
                strike.gain = track.gain;
                for (const Voice& voice : track.voices) {
                    addVoice(voice, strike, sound, mix);
                }
            }
            // Rests still move the start on, and the index counts them too.
            start += note.beats * beat;
            ++index;
        }
    }
}

}  // namespace

bool renderSound(const SoundDescription& sound, std::vector<std::int16_t>* samples, std::string* error) {
    std::vector<double> mix(sound.frameCount(), 0.0);
    // A sound shorter than half a sample rounds to no frames.
    if (mix.empty()) {
        *error = "the sound has no samples";
        return false;
    }
    for (const Voice& voice : sound.voices) {
        Strike strike;
        strike.start = voice.start;
        strike.held = sound.heldSeconds(voice);
        addVoice(voice, strike, sound, &mix);
    }
    for (const Track& track : sound.tracks) {
        addTrack(track, sound, &mix);
    }
    double loudest = 0.0;
    for (const double value : mix) {
        loudest = std::max(loudest, std::abs(value));
    }
    if (loudest < kSilence) {
        *error = "the sound is silent";
        return false;
    }
    // At peak -6 dB the factor is about 0.501; with the loudest mix value 2.0 the scale is about
    // 8211, so that sample becomes about 16422.
    const double scale = std::pow(10.0, sound.peak / 20.0) * kFullScale / loudest;
    samples->resize(mix.size());
    std::transform(mix.begin(), mix.end(), samples->begin(), [scale](double value) {
        // The clamp keeps rounding at the extremes within the int16 range.
        return static_cast<std::int16_t>(std::clamp(std::lround(value * scale), -32768L, 32767L));
    });
    return true;
}

}  // namespace synth
