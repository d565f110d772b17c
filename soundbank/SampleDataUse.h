#pragma once

#include <atomic>

#include "soundbank/InstrumentObjects.h"

namespace soundkit {
namespace studio {

class RuntimeManager;

// Reading a registered waveform's samples outside the update thread. The waveform's fields are
// copied under the runtime's sample-data lock and the bank that holds the samples counts one more
// sample-data load, so an unload waits until the use ends instead of freeing the bank under it.
class SampleDataUse {
public:
    SampleDataUse(RuntimeManager& runtime, const Waveform& waveform);
    ~SampleDataUse();
    SampleDataUse(const SampleDataUse&) = delete;
    SampleDataUse& operator=(const SampleDataUse&) = delete;

    // The waveform as it stood, with a bank that stays loaded; null when no loaded bank holds
    // its samples.
    const Waveform* waveform() const { return loads_ != nullptr ? &copy_ : nullptr; }

private:
    Waveform copy_;
    std::atomic<int>* loads_ = nullptr;
};

}  // namespace studio
}  // namespace soundkit
