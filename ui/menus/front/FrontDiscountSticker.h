#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"

// The shop button's discount sticker on the main menu: the normal one in its default
// colours, or the special sale's in the colours of the sale that runs; none while
// no discount runs or while the shop button shows its info icon. The sticker's
// objects are the front screen's template values. Owned and called by the front
// screen. Main thread only.
class GuidelineButton;

class FrontDiscountSticker {
public:
    // The front screen's template values the sticker is made of.
    struct Looks {
        const engine::Ref<engine::GameObject>& normal;
        const engine::Ref<engine::GameObject>& specialSale;
        const engine::Ref<engine::ui::Sprite>& sticker;
        const engine::Ref<engine::ui::Sprite>& specialSaleSticker;
        const engine::Ref<engine::ui::Sprite>& specialSaleOutline;
        const engine::Ref<engine::ui::Label>& label1;
        const engine::Ref<engine::ui::Label>& label2;
        const engine::Ref<engine::ui::Label>& singleLineLabel;
        const engine::Ref<engine::ui::Label>& specialSaleLabel;
        const engine::Ref<GuidelineButton>& shopButton;
    };

    explicit FrontDiscountSticker(Looks looks) : _looks(looks) {}

    void SetDefaultColors();
    // Shows the sticker that the running discount calls for.
    void Check();

private:
    Looks _looks;
};
