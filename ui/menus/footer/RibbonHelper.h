#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/utilities/time/DateTime.h"

#include <string>

// A ribbon with two lines of text and, when its template has one, a count-down to
// an end time (event and limited-time ribbons of the board and character screens).
namespace UI::Generic::Layout {
class Layout;
}
class AlignTimer;

class RibbonHelper : public engine::Behaviour {
public:
    struct RibbonPayload {
        bool shouldShow = false;
        std::string line1;
        std::string line2;
        std::string line3; // not shown
        TimeSpan timeLeft{};
    };

    // ---- template values (each optional)
    engine::Ref<engine::ui::Label> _line1, _line2, _line3;
    engine::Ref<UI::Generic::Layout::Layout> _layout;
    engine::Ref<AlignTimer> _alignTimer;

    RibbonHelper() = default;

    // A ribbon not to show is only hidden: its texts and timer keep their values.
    void Setup(const RibbonPayload& payload);
    void Update() override;
    DateTime endTime() const { return _shown._endTime; }

protected:
    ENGINE_REFERENCES(RibbonHelper, _line1, _line2, _line3, _layout, _alignTimer);

private:
    // The end its timer counts to; a copy is set up on its own.
    struct Shown {
        DateTime _endTime = DateTime::MinValue();
    };
    engine::FreshInCopies<Shown> _shown;
};
