#pragma once

#include "engine/core/GxObject.h"

#include <vector>

namespace gx_test {

// An object that writes its label into a shared list when it is destroyed.
class LifeProbe : public gx::GxObject {
public:
    LifeProbe(int label, std::vector<int>* deaths) : label_(label), deaths_(deaths) {}
    ~LifeProbe() override {
        if (deaths_ != nullptr) {
            deaths_->push_back(label_);
        }
    }

    int label() const { return label_; }

private:
    int label_;
    std::vector<int>* deaths_;
};

}  // namespace gx_test
