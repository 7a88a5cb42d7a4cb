#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

// The first-purchase bonus banner of the currency popups: a header, a sub-header, a
// divider and the bonus character's picture. Set up once; later set-ups change
// nothing. Main thread only.
namespace Menus {
class FirstPurchaseBonusBannerPreview;
}

class BeatBotBanner : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _beatBotHeader;
    engine::Ref<engine::ui::Label> _beatBotSubHeader;
    engine::Ref<engine::ui::Sprite> _beatBotDividerLine;
    engine::Ref<engine::ui::Sprite> _beatBotBackground;
    engine::Ref<Menus::FirstPurchaseBonusBannerPreview> _beatbotRenderTextureSetup;

    void Setup();
    bool isSetUp() const { return _setUp.done; }

protected:
    ENGINE_REFERENCES(BeatBotBanner, _beatBotHeader, _beatBotSubHeader, _beatBotDividerLine, _beatBotBackground,
                      _beatbotRenderTextureSetup);

private:
    // Whether it was set up; a copy is set up afresh.
    struct SetUp {
        bool done = false;
    };
    engine::FreshInCopies<SetUp> _setUp;
};
