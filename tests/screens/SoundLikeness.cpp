/*
 * Scores how closely a stretch of a recording matches one of the game's rendered sounds. Both are
 * mixed to a single channel. The rendered sound is brought to the recording's rate by
 * straight-line interpolation and cut to the window. It is then slid in two-frame steps over the
 * starts near the moment, keeping the best normalised correlation. mostLike runs this for each
 * candidate and keeps the highest score.
 */
#include "tests/screens/SoundLikeness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace screens_test {

namespace {

// The channels added up, over frames [begin, end) of the recording.
std::vector<double> mixedDown(const soundkit_test::Recording& recording, std::size_t begin, std::size_t end) {
    // end is clamped to the recording. If begin is not below end, the result is empty, as with
    // begin 10 and end 5.
    end = std::min(end, recording.frames());
    std::vector<double> mixed(end > begin ? end - begin : 0, 0.0);
    for (std::size_t frame = 0; frame < mixed.size(); ++frame) {
        for (int channel = 0; channel < recording.channels; ++channel) {
            // Samples are interleaved: the sample for a frame and channel sits at frame times
            // channels plus channel.
            mixed[frame] += recording.samples[(begin + frame) * static_cast<std::size_t>(recording.channels) +
                                              static_cast<std::size_t>(channel)];
        }
    }
    return mixed;
}

// The mixed sound at another rate, by straight lines between its samples.
std::vector<double> resampled(const std::vector<double>& sound, int fromRate, int toRate, std::size_t frames) {
    std::vector<double> out(frames, 0.0);
    // Going from 48000 to 44100 gives a step of about 1.088. Output frame 10 reads position 10.88,
    // so it takes 0.12 of sample 10 and 0.88 of sample 11.
    const double step = static_cast<double>(fromRate) / toRate;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double position = frame * step;
        const auto index = static_cast<std::size_t>(position);
        // Once no next sample exists, the loop stops and the remaining frames stay 0, so a window
        // longer than the sound is padded with silence.
        if (index + 1 >= sound.size()) {
            break;
        }
        const double part = position - index;
        out[frame] = sound[index] * (1.0 - part) + sound[index + 1] * part;
    }
    return out;
}

}  // namespace

soundkit_test::Recording renderedSound(const std::string& eventPath) {
    return soundkit_test::readWav(std::string(GX_GAME_SOUND_RENDERINGS) + eventPath + ".wav");
}

double likeness(const soundkit_test::Recording& recording, const soundkit_test::Recording& sound, double at,
                double radius, double window) {
    // A rate of zero or less would make the step or the window length meaningless, so it scores 0.
    if (recording.sampleRate <= 0 || sound.sampleRate <= 0) {
        return 0.0;
    }
    const int rate = recording.sampleRate;
    const auto length = static_cast<std::size_t>(window * rate);
    const std::vector<double> wanted = resampled(mixedDown(sound, 0, sound.frames()), sound.sampleRate, rate, length);
    double wantedEnergy = 0.0;
    for (double value : wanted) {
        wantedEnergy += value * value;
    }
    // The first and last start frames of the search, clamped at 0. With at 1.0, radius 0.25 and
    // rate 44100, these are frames 33075 and 55125. heard reaches length frames past last, so a
    // window starting at last still fits.
    const auto first = static_cast<std::size_t>(std::max(0.0, (at - radius) * rate));
    const auto last = static_cast<std::size_t>(std::max(0.0, (at + radius) * rate));
    const std::vector<double> heard = mixedDown(recording, first, last + length);
    // Running sums of the squares: each start's energy in one step, not one pass over its window.
    std::vector<double> squaresBefore(heard.size() + 1, 0.0);
    for (std::size_t index = 0; index < heard.size(); ++index) {
        squaresBefore[index + 1] = squaresBefore[index] + heard[index] * heard[index];
    }
    double best = 0.0;
    // Start index start in heard is recording frame first plus start. The loop stops at the
    // radius, or earlier if the recording ends before a full window.
    for (std::size_t start = 0; start + first <= last && start + length <= heard.size(); start += 2) {
        const double product = std::inner_product(wanted.begin(), wanted.end(), heard.begin() + start, 0.0);
        const double heardEnergy = squaresBefore[start + length] - squaresBefore[start];
        // Silent stretches and silent sounds are skipped rather than divided by zero. Negative
        // correlations never beat the starting 0.
        if (heardEnergy > 0.0 && wantedEnergy > 0.0) {
            best = std::max(best, product / std::sqrt(heardEnergy * wantedEnergy));
        }
    }
    return best;
}

Heard mostLike(const soundkit_test::Recording& recording, const std::vector<std::string>& candidates, double at,
               double radius, double window) {
    // The result starts as an empty path with a score of 0. A candidate must score strictly higher
    // to replace it, so ties keep the earlier one.
    Heard most;
    for (const std::string& candidate : candidates) {
        // Each candidate's rendering is read from disk again on every call.
        const double score = likeness(recording, renderedSound(candidate), at, radius, window);
        if (score > most.likeness) {
            most = {candidate, score};
        }
    }
    return most;
}

}  // namespace screens_test
