#pragma once
#include "track/environment/EnvironmentEnums.h"

// The start, middle and end piece of a stretch of one environment kind, whatever a
// piece is (a theme's models, the logic's templates).
template <class Piece>
struct EnvironmentPieces {
    Piece Start;
    Piece Mid;
    Piece End;

    // The piece for a place in the stretch; none for None or another value.
    const Piece* For(EnvironmentSequence sequence) const {
        switch (sequence) {
        case EnvironmentSequence::Start:
            return &Start;
        case EnvironmentSequence::Mid:
            return &Mid;
        case EnvironmentSequence::End:
            return &End;
        default:
            return nullptr;
        }
    }
};
