#pragma once

#include <memory>

#include "soundbank/ParameterObjects.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// What the kit reports of a parameter: the bank's name, range, default and type, and the
// parameter's index among its event's parameters.
struct ParameterDescription {
    const char* name = nullptr;
    int index = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float defaultValue = 0.0f;
    int type = 0;
};

// One parameter of one event instance. Values outside the range are clamped to it, and a value
// that is not a number leaves the parameter as it was: the game stops on any error result, so no
// value is refused.
class ParameterInstance {
public:
    ParameterInstance(std::shared_ptr<const Parameter> parameter, int index);
    ~ParameterInstance();
    ParameterInstance(const ParameterInstance&) = delete;
    ParameterInstance& operator=(const ParameterInstance&) = delete;

    Result getDescription(ParameterDescription* description) const;
    Result setValue(float value);
    Result getValue(float* value) const;

    const std::string& name() const { return parameter_->name; }

private:
    std::shared_ptr<const Parameter> parameter_;
    int index_;
    float value_;
};

}  // namespace studio
}  // namespace soundkit
