/*
 * Copies a waveform under the runtime's sample-data mutex and raises its shadow bank's sample-data
 * load count; the destructor lowers the count again.
 */
#include "soundbank/SampleDataUse.h"

#include <mutex>

#include "soundbank/RuntimeManager.h"

namespace soundkit {
namespace studio {

SampleDataUse::SampleDataUse(RuntimeManager& runtime, const Waveform& waveform) {
    std::lock_guard<std::mutex> lock(runtime.sampleDataMutex_);
    // With no bank or shadow bank, loads_ stays null, so waveform() returns null and the
    // destructor leaves every counter alone.
    if (waveform.bank == nullptr || waveform.bank->shadowBank == nullptr) {
        return;
    }
    copy_.id = waveform.id;
    copy_.soundDataIndex = waveform.soundDataIndex;
    copy_.subSoundIndex = waveform.subSoundIndex;
    copy_.loadingMode = waveform.loadingMode;
    copy_.bank = waveform.bank;
    loads_ = &waveform.bank->shadowBank->sampleDataLoads;
    loads_->fetch_add(1);
}

SampleDataUse::~SampleDataUse() {
    if (loads_ != nullptr) {
        loads_->fetch_sub(1);
    }
}

}  // namespace studio
}  // namespace soundkit
