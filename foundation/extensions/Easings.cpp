/*
 * Computes easing curves from closed formulas in p; Interpolate maps an id to the matching method,
 * and no method keeps state. Each ease-out is its ease-in turned about the centre, 1 - in(1 - p),
 * and each in-out squeezes both into halves that meet at 0.5. The methods don't clamp p, so the
 * caller has to keep it within 0 to 1.
 */
#include "foundation/extensions/Easings.h"

#include "engine/math/Mathf.h"

namespace Tessal::Common::Utility {

namespace {
using engine::Mathf;

constexpr float kHalfPi = 1.5707964f;
// 13 * pi / 2 makes 3.25 sine waves over p = 0 to 1, so the elastic sine ends on a peak of 1.
constexpr float kThirteenHalfPi = 20.420353f;
constexpr float kPi = Mathf::PI;

float Pow2(float exponent) {
    return Mathf::Pow(2.0f, exponent);
}
} // namespace

float Easings::Interpolate(float p, Functions function) {
    switch (function) {
    case Functions::QuadraticEaseIn:
        return QuadraticEaseIn(p);
    case Functions::QuadraticEaseOut:
        return QuadraticEaseOut(p);
    case Functions::QuadraticEaseInOut:
        return QuadraticEaseInOut(p);
    case Functions::CubicEaseIn:
        return CubicEaseIn(p);
    case Functions::CubicEaseOut:
        return CubicEaseOut(p);
    case Functions::CubicEaseInOut:
        return CubicEaseInOut(p);
    case Functions::QuarticEaseIn:
        return QuarticEaseIn(p);
    case Functions::QuarticEaseOut:
        return QuarticEaseOut(p);
    case Functions::QuarticEaseInOut:
        return QuarticEaseInOut(p);
    case Functions::QuinticEaseIn:
        return QuinticEaseIn(p);
    case Functions::QuinticEaseOut:
        return QuinticEaseOut(p);
    case Functions::QuinticEaseInOut:
        return QuinticEaseInOut(p);
    case Functions::SineEaseIn:
        return SineEaseIn(p);
    case Functions::SineEaseOut:
        return SineEaseOut(p);
    case Functions::SineEaseInOut:
        return SineEaseInOut(p);
    case Functions::CircularEaseIn:
        return CircularEaseIn(p);
    case Functions::CircularEaseOut:
        return CircularEaseOut(p);
    case Functions::CircularEaseInOut:
        return CircularEaseInOut(p);
    case Functions::ExponentialEaseIn:
        return ExponentialEaseIn(p);
    case Functions::ExponentialEaseOut:
        return ExponentialEaseOut(p);
    case Functions::ExponentialEaseInOut:
        return ExponentialEaseInOut(p);
    case Functions::ElasticEaseIn:
        return ElasticEaseIn(p);
    case Functions::ElasticEaseOut:
        return ElasticEaseOut(p);
    case Functions::ElasticEaseInOut:
        return ElasticEaseInOut(p);
    case Functions::BackEaseIn:
        return BackEaseIn(p);
    case Functions::BackEaseOut:
        return BackEaseOut(p);
    case Functions::BackEaseInOut:
        return BackEaseInOut(p);
    case Functions::BounceEaseIn:
        return BounceEaseIn(p);
    case Functions::BounceEaseOut:
        return BounceEaseOut(p);
    case Functions::BounceEaseInOut:
        return BounceEaseInOut(p);
    case Functions::Linear:
    default:
        return Linear(p);
    }
}

float Easings::QuadraticEaseIn(float p) {
    return p * p;
}

float Easings::QuadraticEaseOut(float p) {
    // The same as 1 - (1 - p)^2: p = 0.25 gives 0.4375.
    return -(p * (p - 2.0f));
}

float Easings::QuadraticEaseInOut(float p) {
    if (p < 0.5f) return 2.0f * p * p;
    return (-2.0f * p * p) + (4.0f * p) - 1.0f;
}

float Easings::CubicEaseIn(float p) {
    return p * p * p;
}

float Easings::CubicEaseOut(float p) {
    const float f = p - 1.0f;
    return f * f * f + 1.0f;
}

float Easings::CubicEaseInOut(float p) {
    if (p < 0.5f) return 4.0f * p * p * p;
    // f runs from -1 to 0 over the second half, and the odd power keeps its sign: p = 0.75 gives f
    // = -0.5 and a result of 0.9375.
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}

float Easings::QuarticEaseIn(float p) {
    return p * p * p * p;
}

float Easings::QuarticEaseOut(float p) {
    const float f = p - 1.0f;
    // An even power would lose the sign of f, so the last factor is 1 - p, which is -f. At p = 0.5
    // the result is 0.9375.
    return f * f * f * (1.0f - p) + 1.0f;
}

float Easings::QuarticEaseInOut(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    const float f = p - 1.0f;
    // f is not doubled here as in the cubic curve; the 8 makes up for it, being 2^4 / 2. At p =
    // 0.75 the result is 0.96875.
    return -8.0f * f * f * f * f + 1.0f;
}

float Easings::QuinticEaseIn(float p) {
    return p * p * p * p * p;
}

float Easings::QuinticEaseOut(float p) {
    const float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}

float Easings::QuinticEaseInOut(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    const float f = (2.0f * p) - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}

float Easings::SineEaseIn(float p) {
    // The shift by a quarter wave uses the sine's rise from -1 to 0, and adding 1 lifts it to 0 to
    // 1.
    return Mathf::Sin((p - 1.0f) * kHalfPi) + 1.0f;
}

float Easings::SineEaseOut(float p) {
    return Mathf::Sin(p * kHalfPi);
}

float Easings::SineEaseInOut(float p) {
    return 0.5f * (1.0f - Mathf::Cos(p * kPi));
}

float Easings::CircularEaseIn(float p) {
    // A p above 1 would put a negative number under the root.
    return 1.0f - Mathf::Sqrt(1.0f - (p * p));
}

float Easings::CircularEaseOut(float p) {
    return Mathf::Sqrt((2.0f - p) * p);
}

float Easings::CircularEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1.0f - Mathf::Sqrt(1.0f - 4.0f * (p * p)));
    // With q = 2p - 1 the root is that of (2 - q) * q, the ease-out form. At p = 0.75 it is about
    // 0.866, giving about 0.933.
    return 0.5f * (Mathf::Sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}

float Easings::ExponentialEaseIn(float p) {
    // The power alone gives 2^-10, about 0.001, at p = 0, so the start is returned exactly.
    return p == 0.0f ? p : Pow2(10.0f * (p - 1.0f));
}

float Easings::ExponentialEaseOut(float p) {
    // Likewise the formula would stop at about 0.999 for p = 1 and leave a tween just short of its
    // end.
    return p == 1.0f ? p : 1.0f - Pow2(-10.0f * p);
}

float Easings::ExponentialEaseInOut(float p) {
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * Pow2((20.0f * p) - 10.0f);
    return -0.5f * Pow2((-20.0f * p) + 10.0f) + 1.0f;
}

float Easings::ElasticEaseIn(float p) {
    // The power is the envelope of the swing, growing from about 0.001 to 1.
    return Mathf::Sin(kThirteenHalfPi * p) * Pow2(10.0f * (p - 1.0f));
}

float Easings::ElasticEaseOut(float p) {
    return Mathf::Sin(-kThirteenHalfPi * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f;
}

float Easings::ElasticEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * Mathf::Sin(kThirteenHalfPi * (2.0f * p)) * Pow2(10.0f * ((2.0f * p) - 1.0f));
    return 0.5f *
           (Mathf::Sin(-kThirteenHalfPi * (((2.0f * p) - 1.0f) + 1.0f)) * Pow2(-10.0f * ((2.0f * p) - 1.0f)) + 2.0f);
}

float Easings::BackEaseIn(float p) {
    // The sine term outweighs the cube at first, so the curve dips below 0: p = 0.5 gives 0.125 -
    // 0.5 = -0.375.
    return p * p * p - p * Mathf::Sin(p * kPi);
}

float Easings::BackEaseOut(float p) {
    const float f = 1.0f - p;
    return 1.0f - (f * f * f - f * Mathf::Sin(f * kPi));
}

float Easings::BackEaseInOut(float p) {
    if (p < 0.5f) {
        const float f = 2.0f * p;
        return 0.5f * (f * f * f - f * Mathf::Sin(f * kPi));
    }
    // f falls from 1 to 0 over the second half. At p = 0.75 it is 0.5, and the result overshoots
    // to 1.1875.
    const float f = 1.0f - ((2.0f * p) - 1.0f);
    return 0.5f * (1.0f - (f * f * f - f * Mathf::Sin(f * kPi))) + 0.5f;
}

float Easings::BounceEaseIn(float p) {
    return 1.0f - BounceEaseOut(1.0f - p);
}

float Easings::BounceEaseOut(float p) {
    // Four parabolas meet at a height of 1, at p = 4/11, 8/11 and 0.9. Between those points the
    // curve dips to 0.7, about 0.91 and 0.973, so the bounces get smaller. Changing one
    // coefficient breaks the joins.
    if (p < 0.36363637f) return (121.0f * p * p) / 16.0f;
    if (p < 0.72727275f) return (9.075f * p * p) - (9.9f * p) + 3.4f;
    if (p < 0.9f) return (12.066482f * p * p) - (19.635458f * p) + 8.898061f;
    return (10.8f * p * p) - (20.52f * p) + 10.72f;
}

float Easings::BounceEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * BounceEaseIn(p * 2.0f);
    return 0.5f * BounceEaseOut(p * 2.0f - 1.0f) + 0.5f;
}

} // namespace Tessal::Common::Utility
