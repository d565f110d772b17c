#include "engine/input/GxTouchDelegate.h"

namespace gx {

// A delegate overrides only the phases it cares about; unclaimed by default.
bool GxTouchDelegate::gxTouchBegan(GxTouch*, void*) {
    return false;
}

void GxTouchDelegate::gxTouchMoved(GxTouch*, void*) {}
void GxTouchDelegate::gxTouchEnded(GxTouch*, void*) {}
void GxTouchDelegate::gxTouchCancelled(GxTouch*, void*) {}
void GxTouchDelegate::gxTouchesBegan(GxSet*, void*) {}
void GxTouchDelegate::gxTouchesMoved(GxSet*, void*) {}
void GxTouchDelegate::gxTouchesEnded(GxSet*, void*) {}
void GxTouchDelegate::gxTouchesCancelled(GxSet*, void*) {}

}  // namespace gx
