/*
 * Offers easing curves as plain static functions, along with numeric ids for them. Code that knows
 * its curve calls the function directly, while code that holds the choice as data passes the id to
 * Interpolate.
 */
#pragma once
#include <boost/describe/enum.hpp>
#include <cstdint>

namespace Tessal::Common::Utility {

// Easing curves that shape a tween's progress p (0 at the start, 1 at the end).
// All in single precision: the UI's animated values depend on the exact floats.
// Every curve starts at 0 and ends at 1; elastic and back curves overshoot between.
class Easings {
public:
    // After Linear the ids run in groups of three, in the order in, out, in-out, so the cubic
    // family has 4, 5 and 6. A new curve needs an id here, an entry in the describe list and a
    // case in Interpolate; without the case it would run as Linear.
    enum class Functions : int32_t {
        Linear = 0,
        QuadraticEaseIn = 1,
        QuadraticEaseOut = 2,
        QuadraticEaseInOut = 3,
        CubicEaseIn = 4,
        CubicEaseOut = 5,
        CubicEaseInOut = 6,
        QuarticEaseIn = 7,
        QuarticEaseOut = 8,
        QuarticEaseInOut = 9,
        QuinticEaseIn = 10,
        QuinticEaseOut = 11,
        QuinticEaseInOut = 12,
        SineEaseIn = 13,
        SineEaseOut = 14,
        SineEaseInOut = 15,
        CircularEaseIn = 16,
        CircularEaseOut = 17,
        CircularEaseInOut = 18,
        ExponentialEaseIn = 19,
        ExponentialEaseOut = 20,
        ExponentialEaseInOut = 21,
        ElasticEaseIn = 22,
        ElasticEaseOut = 23,
        ElasticEaseInOut = 24,
        BackEaseIn = 25,
        BackEaseOut = 26,
        BackEaseInOut = 27,
        BounceEaseIn = 28,
        BounceEaseOut = 29,
        BounceEaseInOut = 30,
    };
    // Boost.Describe knows just the enumerators listed here, so one left out still compiles but is
    // missing from reflection.
    BOOST_DESCRIBE_NESTED_ENUM(Functions, Linear, QuadraticEaseIn, QuadraticEaseOut, QuadraticEaseInOut, CubicEaseIn,
                               CubicEaseOut, CubicEaseInOut, QuarticEaseIn, QuarticEaseOut, QuarticEaseInOut,
                               QuinticEaseIn, QuinticEaseOut, QuinticEaseInOut, SineEaseIn, SineEaseOut, SineEaseInOut,
                               CircularEaseIn, CircularEaseOut, CircularEaseInOut, ExponentialEaseIn,
                               ExponentialEaseOut, ExponentialEaseInOut, ElasticEaseIn, ElasticEaseOut,
                               ElasticEaseInOut, BackEaseIn, BackEaseOut, BackEaseInOut, BounceEaseIn, BounceEaseOut,
                               BounceEaseInOut)

    // The curve of that id applied to p; Linear and ids outside 1..30 give p.
    static float Interpolate(float p, Functions function);

    static float Linear(float p) { return p; }
    // The higher the power, the slower the start: at p = 0.5 the ease-in curves from quadratic to
    // quintic give 0.25, 0.125, 0.0625 and 0.03125.
    static float QuadraticEaseIn(float p);
    static float QuadraticEaseOut(float p);
    static float QuadraticEaseInOut(float p);
    static float CubicEaseIn(float p);
    static float CubicEaseOut(float p);
    static float CubicEaseInOut(float p);
    static float QuarticEaseIn(float p);
    static float QuarticEaseOut(float p);
    static float QuarticEaseInOut(float p);
    static float QuinticEaseIn(float p);
    static float QuinticEaseOut(float p);
    static float QuinticEaseInOut(float p);
    static float SineEaseIn(float p);
    static float SineEaseOut(float p);
    static float SineEaseInOut(float p);
    // These follow a quarter circle, so the ease-in gets ever steeper toward p = 1; at 0.5 it has
    // reached about 0.134.
    static float CircularEaseIn(float p);
    static float CircularEaseOut(float p);
    static float CircularEaseInOut(float p);
    static float ExponentialEaseIn(float p);
    static float ExponentialEaseOut(float p);
    static float ExponentialEaseInOut(float p);
    // The ease-in swings around 0 before it reaches 1, and the ease-out swings around 1 after
    // leaving 0.
    static float ElasticEaseIn(float p);
    static float ElasticEaseOut(float p);
    static float ElasticEaseInOut(float p);
    static float BackEaseIn(float p);
    static float BackEaseOut(float p);
    static float BackEaseInOut(float p);
    // Bounce curves stay within 0 to 1, unlike the elastic and back ones.
    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);
};

} // namespace Tessal::Common::Utility
