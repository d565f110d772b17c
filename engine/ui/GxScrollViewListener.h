#pragma once

namespace gx::extension {

class GxScrollView;

// Told after every offset change and zoom of a scroll view.
class GxScrollViewListener {
public:
    virtual ~GxScrollViewListener() = default;
    virtual void scrollViewMoved(GxScrollView* view) = 0;
    virtual void scrollViewZoomed(GxScrollView* view) = 0;
};

}  // namespace gx::extension
