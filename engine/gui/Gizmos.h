#pragma once
#include "engine/math/Color.h"

// The colour the editor's scene guides are drawn in. There is no editor here, so
// the colour is only kept for the code that sets it and the tests that read it back.
namespace engine {

class Gizmos {
public:
    static Color color();
    static void SetColor(Color color);
    static void ResetForTests();
};

} // namespace engine
