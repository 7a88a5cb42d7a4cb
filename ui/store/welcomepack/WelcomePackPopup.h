#pragma once
#include <string>

#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "store/records/InAppData.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/welcomepack/WelcomePackPurchase.h"

// The welcome pack's offer popup: the board in its preview, the three amounts, the
// price and a countdown. Buying restores first (WelcomePackPurchase); a success for
// either pack product closes the popup, and a fresh one (not a restore) shows the
// contents in a display-only celebration. Shown after the pack ended (its days ran
// out or the board is owned), it closes on the next frame. Main thread only.
namespace UI::Generic {
class TimerHelper;
}

namespace UI::WelcomePack {

class WelcomePackPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _subtitle;
    engine::Ref<engine::GameObject> _hoverBoardRenderObject;
    engine::Ref<engine::ui::Label> _boardName;
    engine::Ref<engine::ui::TextureWidget> _mainCellTexture;
    engine::Ref<engine::ui::Sprite> _bgSprite;
    engine::Ref<engine::ui::Label> _cell1Label, _cell2Label, _cell3Label;
    engine::Ref<engine::ui::Sprite> _cell1Bg, _cell2Bg, _cell3Bg;
    engine::Ref<engine::ui::Label> _buyButtonLabel;
    engine::Ref<UI::Generic::TimerHelper> _timerPrefab;
    engine::Ref<engine::Transform> _timerContainer;

    // The countdown made from the template (set by code).
    engine::Ref<UI::Generic::TimerHelper> _timer;

    WelcomePackPopup() = default;
    // A copy takes the template values only: its countdown, pack, source, buy and
    // preview start afresh.
    WelcomePackPopup(const WelcomePackPopup& other);

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override;
    void GainFocus() override;
    void LoseFocus() override;
    float screenOffset() const override { return -13.0f; }
    void OnEnable() override;
    void OnDisable() override;

    void OnPurchaseClick();
    void OnCloseButtonClicked();
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored);

    const WelcomePackPurchase& purchase() const { return _purchase; }
    const std::string& lastSource() const { return _lastScreenNameWhenPressingBuy; }
    const Menus::BoardRenderTextureSetup& preview() const { return _mainCellRenderTextureSetup; }

protected:
    ENGINE_REFERENCES(WelcomePackPopup, _title, _subtitle, _hoverBoardRenderObject, _boardName, _mainCellTexture,
                      _bgSprite, _cell1Label, _cell2Label, _cell3Label, _cell1Bg, _cell2Bg, _cell3Bg, _buyButtonLabel,
                      _timerPrefab, _timerContainer);

private:
    void SetupModel();
    void SetupLabels();

    InAppData::Product _inAppPack;
    std::string _lastScreenNameWhenPressingBuy;
    WelcomePackPurchase _purchase;
    Menus::BoardRenderTextureSetup _mainCellRenderTextureSetup;
    engine::Subscription _purchaseSuccess;
};

} // namespace UI::WelcomePack
