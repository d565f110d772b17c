/*
 * Forwards a bank handle's queries to its system. Each call looks up the shared shadow bank for
 * the handle and reads its atomic fields, so a handle whose bank is gone reads as invalid instead
 * of touching released state.
 */
#include "soundbank/Bank.h"

#include "soundbank/BankSystem.h"

namespace soundkit {
namespace studio {

bool Bank::isValid() const { return system_ != nullptr && system_->shadowBank(handle_) != nullptr; }

Result Bank::unload() const {
    // A default-constructed Bank has no system, so unload reports kResultInvalidArgument instead
    // of queuing anything.
    if (system_ == nullptr) {
        return kResultInvalidArgument;
    }
    return system_->unloadBank(handle_);
}

Result Bank::getLoadingState(BankLoadingState* state) const {
    if (state == nullptr) {
        return kResultInvalidArgument;
    }
    // Holding the shared_ptr keeps the shadow bank alive for this read, even if the bank is
    // unloaded meanwhile.
    const std::shared_ptr<ShadowBank> shadow = system_ != nullptr ? system_->shadowBank(handle_) : nullptr;
    if (!shadow) {
        return kResultInvalidArgument;
    }
    *state = shadow->loadingState.load();
    return kResultOk;
}

Result Bank::getLoadResult(Result* result) const {
    if (result == nullptr) {
        return kResultInvalidArgument;
    }
    const std::shared_ptr<ShadowBank> shadow = system_ != nullptr ? system_->shadowBank(handle_) : nullptr;
    if (!shadow) {
        return kResultInvalidArgument;
    }
    *result = shadow->loadResult.load();
    return kResultOk;
}

Result Bank::getBusCount(int* count) const {
    if (count == nullptr) {
        return kResultInvalidArgument;
    }
    const std::shared_ptr<ShadowBank> shadow = system_ != nullptr ? system_->shadowBank(handle_) : nullptr;
    if (!shadow) {
        return kResultInvalidArgument;
    }
    // The state first: a bank that reads as loaded has finished growing its object arrays.
    if (shadow->loadingState.load() != BankLoadingState::Loaded) {
        return kResultNotReady;
    }
    // The model is taken only after the loaded state is seen; a null model still reports
    // kResultNotReady. For example, 2 input, 3 group, 1 return and 1 master bus give a count of 7.
    const std::shared_ptr<BankModel> model = shadow->model();
    if (!model) {
        return kResultNotReady;
    }
    *count = static_cast<int>(model->inputBuses.size() + model->groupBuses.size() + model->returnBuses.size() +
                              model->masterBuses.size());
    return kResultOk;
}

}  // namespace studio
}  // namespace soundkit
