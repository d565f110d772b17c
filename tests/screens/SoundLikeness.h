#pragma once

#include "tests/support/WavReading.h"

#include <string>
#include <vector>

namespace screens_test {

// One of the game's sounds as the build rendered it, by its event path ("/General/click").
soundkit_test::Recording renderedSound(const std::string& eventPath);

// How much a recording sounds like a sound starting near a moment: the largest normalised
// correlation (1 for the very waveform at any loudness) of the sound's first `window` seconds with
// the recording's channels mixed, for starts within `radius` seconds of `at` seconds.
double likeness(const soundkit_test::Recording& recording, const soundkit_test::Recording& sound, double at,
                double radius, double window);

// The candidate the recording sounds most like at the moment, and how much.
struct Heard {
    std::string eventPath;
    double likeness = 0.0;
};
Heard mostLike(const soundkit_test::Recording& recording, const std::vector<std::string>& candidates, double at,
               double radius, double window);

}  // namespace screens_test
