#pragma once

// The easing curves of the ease actions as pure functions of the linear progress t (0 at the start,
// 1 at the end). All arithmetic is single precision so the results match the pinned constants.
namespace gx {
namespace ease {

// Overshoot of the back curves and its derived forms.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootPlusOne = 2.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f;  // 1.70158 × 1.525
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;

// An elastic period of 0 would divide by zero; this is the period used instead. The in-out curve
// stretches it by half again (0.45).
constexpr float kDefaultElasticPeriod = 0.3f;
constexpr float kDefaultElasticInOutPeriod = 0.3f * 1.5f;

float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

// The elastic curves expect a non-zero period; the ease actions substitute the defaults above.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

// The bounce shape shared by the three bounce eases.
float bounceTime(float x);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

}  // namespace ease
}  // namespace gx
