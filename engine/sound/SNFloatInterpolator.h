#pragma once

enum SNInterpolationType { SNInterpolationLinear = 0, SNInterpolationSCurve = 1, SNInterpolationExponential = 2 };

// A value between a start and an end along a curve, for a progress from 0 to 1.
class SNFloatInterpolator {
public:
    // An unknown curve type is taken as linear.
    SNFloatInterpolator(int interpolationType, float startVal, float endVal);

    float interpolate(float t) const;

    float start() const { return start_; }
    void setStart(float start) { start_ = start; }
    float end() const { return end_; }
    void setEnd(float end) { end_ = end; }
    int interpolationType() const { return interpolationType_; }
    void setInterpolationType(int interpolationType);

private:
    float start_;
    float end_;
    int interpolationType_ = SNInterpolationLinear;
};
