#pragma once

#include "soundbank/Result.h"

namespace soundkit {

// The built-in DSP types, by the numbers that banks store for their built-in effects.
enum class DSPType : int {
    Unknown = 0,
    Mixer = 1,
    Oscillator = 2,
    Lowpass = 3,
    ITLowpass = 4,
    Highpass = 5,
    Echo = 6,
    Fader = 7,
    Flange = 8,
    Distortion = 9,
    Normalize = 10,
    Limiter = 11,
    ParametricEQ = 12,
    PitchShift = 13,
    Chorus = 14,
    UnavailableType15 = 15,
    UnavailableType16 = 16,
    ITEcho = 17,
    Compressor = 18,
    Reverb = 19,
    SimpleLowpass = 20,
    Delay = 21,
    Tremolo = 22,
    UnavailableType23 = 23,
    Send = 24,
    Return = 25,
    SimpleHighpass = 26,
    Pan = 27,
    ThreeBandEQ = 28,
    FFT = 29,
    LoudnessMeter = 30,
    EnvelopeFollower = 31,
    ConvolutionReverb = 32,
    ChannelMix = 33,
    Transceiver = 34,
    ObjectPan = 35,
};

constexpr int kDSPTypeCount = 36;

// A DSP unit made by `System::createDSPByType`. Banks create one per built-in effect when they are
// registered, to check that the effect's type exists on this platform; the units do not process
// the kit's sound.
class DSP {
public:
    explicit DSP(DSPType type) : type_(type) {}

    Result getType(DSPType* type) const;
    // The unit's description name, e.g. "Lowpass".
    Result getName(const char** name) const;
    // Frees the unit; the handle is gone afterwards.
    Result release();

    // Null for a type that names no DSP on this platform.
    static const char* nameOfType(DSPType type);

private:
    DSPType type_;
};

}  // namespace soundkit
