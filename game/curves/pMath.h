#pragma once

// Small shaping functions.
class pMath {
public:
    // 0 at t = 0 and 1, 1 at t = 0.5, smooth in between.
    static float Bell(float t);
    // x remapped from a..b to c..d, clamped to c..d.
    static float Lerp(float a, float b, float x, float c, float d);
    // 1 for the upper half of each unit interval, else 0.
    static float Square(float x);
};
