/*
 * Computes its shapes without state.
 */
#include "game/curves/pMath.h"

#include "engine/math/Mathf.h"

#include <cmath>

float pMath::Bell(float t) {
    // The inner term is a tent: t = 0.25 gives 0.5.
    return engine::Mathf::SmoothStep(0.0f, 1.0f, 1.0f - 2.0f * std::fabs(t - 0.5f));
}

float pMath::Lerp(float a, float b, float x, float c, float d) {
    return c + (d - c) * engine::Mathf::Clamp01((x - a) / (b - a));
}

float pMath::Square(float x) {
    // Floor also suits negatives: -0.25 has fraction 0.75, giving 1.
    return x - std::floor(x) >= 0.5f ? 1.0f : 0.0f;
}
