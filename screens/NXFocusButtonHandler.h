#pragma once

namespace gx::extension {
class GxControlButton;
}

namespace noxvale {

// A screen that moves a focus through its buttons with the pad and keys.
class NXFocusButtonHandler {
public:
    // The button focused when none is.
    virtual gx::extension::GxControlButton* getDefaultFocusButton() = 0;
    // The next button of the screen's fixed cycle; `current` itself when it is not one of its own.
    virtual gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                               bool forward) = 0;

protected:
    ~NXFocusButtonHandler() = default;
};

}  // namespace noxvale
