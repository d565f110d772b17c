/*
 * Names DSP types from a table indexed by their numeric value, and answers the type and name
 * queries of a DSP unit, which frees itself on release.
 */
#include "soundkit/DSP.h"

namespace soundkit {

namespace {

// Indexed by DSP type; null where the type names no DSP here.
constexpr const char* kDSPNames[kDSPTypeCount] = {
    nullptr,          "Mixer",           "Oscillator",      "Lowpass",          "IT Lowpass",   "Highpass",
    "Echo",           "Fader",           "Flange",          "Distortion",       "Normalize",    "Limiter",
    "Parametric EQ",        "Pitch Shifter",   "Chorus",          nullptr,            nullptr,        "IT Echo",
    "Compressor",     "Reverb",          "Simple Lowpass",  "Delay",            "Tremolo",      nullptr,
    "Send",           "Return",          "Simple Highpass", "Pan",              "Three Band EQ", "FFT",
    "Loudness Meter", "Envelope Follower", "Convolution Reverb", "Channel Mix", "Transceiver",  "Object Pan",
};

}  // namespace

const char* DSP::nameOfType(DSPType type) {
    const int index = static_cast<int>(type);
    // Any value outside 0 to 35 gives null, as the table does for types 0, 15, 16 and 23.
    // DSPType::Echo reads index 6, "Echo".
    return index >= 0 && index < kDSPTypeCount ? kDSPNames[index] : nullptr;
}

Result DSP::getType(DSPType* type) const {
    if (type == nullptr) {
        return kResultInvalidArgument;
    }
    *type = type_;
    return kResultOk;
}

Result DSP::getName(const char** name) const {
    if (name == nullptr) {
        return kResultInvalidArgument;
    }
    *name = nameOfType(type_);
    return kResultOk;
}

Result DSP::release() {
    // The object deletes itself, so it must have come from new, and no pointer to it may be used
    // after this returns.
    delete this;
    return kResultOk;
}

}  // namespace soundkit
