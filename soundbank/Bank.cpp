#include "soundbank/Bank.h"

#include "soundbank/StudioSystem.h"

namespace soundkit {
namespace studio {

bool Bank::isValid() const { return system_ != nullptr && system_->shadowBank(handle_) != nullptr; }

Result Bank::unload() const {
    if (system_ == nullptr) {
        return kResultInvalidArgument;
    }
    return system_->unloadBank(handle_);
}

Result Bank::getLoadingState(BankLoadingState* state) const {
    if (state == nullptr) {
        return kResultInvalidArgument;
    }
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

}  // namespace studio
}  // namespace soundkit
