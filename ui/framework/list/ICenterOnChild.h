#pragma once
#include "engine/Forward.h"

// The centre-on-child component a list view finds on its own object, when there is
// one: it springs the list so that a cell stands at the centre, and snaps to the
// nearest cell again on Recenter. The list view hands smooth scrolls to it.

namespace UI::TScrollView {

class ICenterOnChild {
public:
    virtual ~ICenterOnChild() = default;
    virtual void CenterOn(engine::Transform* target) = 0;
    virtual void Recenter() = 0;
};

} // namespace UI::TScrollView
