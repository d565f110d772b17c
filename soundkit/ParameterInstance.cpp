/*
 * Holds one event instance's value of one bank parameter. The value starts at the parameter's
 * effective default, `setValue` keeps it inside the bank's range, and `getValue` and
 * `getDescription` report it. Each call first checks LiveHandles, so a freed parameter returns
 * kResultInvalidHandle.
 */
#include "soundkit/ParameterInstance.h"

#include <algorithm>
#include <cmath>

#include "soundkit/LiveHandles.h"

namespace soundkit {
namespace studio {

ParameterInstance::ParameterInstance(std::shared_ptr<const Parameter> parameter, int index)
    : parameter_(std::move(parameter)), index_(index), value_(parameter_->effectiveDefaultValue()) {
    LiveHandles<ParameterInstance>::add(this);
}

ParameterInstance::~ParameterInstance() { LiveHandles<ParameterInstance>::remove(this); }

Result ParameterInstance::getDescription(ParameterDescription* description) const {
    if (!LiveHandles<ParameterInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (description == nullptr) {
        return kResultInvalidArgument;
    }
    // The pointer refers to the shared Parameter's string, which `parameter_` keeps alive for as
    // long as this instance exists.
    description->name = parameter_->name.c_str();
    description->index = index_;
    description->minimum = parameter_->minimum;
    description->maximum = parameter_->maximum;
    description->defaultValue = parameter_->defaultValue;
    description->type = static_cast<int>(parameter_->type);
    return kResultOk;
}

Result ParameterInstance::setValue(float value) {
    if (!LiveHandles<ParameterInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    // A NaN would pass through the clamp unchanged, so it is ignored here and the call still
    // succeeds.
    if (std::isnan(value)) {
        return kResultOk;
    }
    // A bank may store the bounds either way round.
    const float low = std::min(parameter_->minimum, parameter_->maximum);
    const float high = std::max(parameter_->minimum, parameter_->maximum);
    // `std::clamp` needs low <= high, which the min/max above ensure. For example, bounds stored
    // as 10 and 0 give 0..10, so 12 becomes 10 and -infinity becomes 0.
    value_ = std::clamp(value, low, high);
    return kResultOk;
}

Result ParameterInstance::getValue(float* value) const {
    if (!LiveHandles<ParameterInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (value == nullptr) {
        return kResultInvalidArgument;
    }
    *value = value_;
    return kResultOk;
}

}  // namespace studio
}  // namespace soundkit
