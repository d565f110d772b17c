#pragma once

namespace gx {

// Receiver of the two system keys. Every delegate is also a GxObject, which its registration retains.
class GxKeypadDelegate {
public:
    virtual ~GxKeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace gx
