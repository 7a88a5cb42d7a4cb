#pragma once
#include <string>

#include "foundation/Event.h"
#include "foundation/HookSlot.h"
#include "progression/records/PersistentAwardProgress.h"

// What the awards need of the screens: a slide-in for each met tier, and the two
// screen notices the single-run awards listen to. The screen controller sits above
// progression; it installs itself here and raises the notices (they live here so
// that awards can subscribe before the screens exist). Until then no slide-in
// shows; the state changes happen regardless.
class IAwardScreens {
public:
    // A slide-in of the awards kind: the text shown and the tier whose badge it shows.
    struct SlideIn {
        std::string stringValue;
        AwardTierType awardTierType = AwardTierType::None;
    };

    virtual ~IAwardScreens() = default;
    virtual void QueueSlideIn(const SlideIn& slideIn) = 0;
};

class AwardScreens : public HookSlot<IAwardScreens> {
public:
    using SlideIn = IAwardScreens::SlideIn;

    // The game-over screen is shown after a run.
    static inline Event<> onGameOverScreenShown;
    // The player navigated to the named screen ("FrontScreen", ...).
    static inline Event<const std::string&> OnNavigatedToScreen;
};
