#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"

#include <functional>
#include <string>
#include <vector>

// "StorePopup", the quick store: one scrolling list of every active coin and key
// pack as small store cells, kept current while open (product information, online
// settings, purchases) and rebuilt at a show when the sale state or the store's A/B
// group changed. While the first-purchase bonus runs its banner sits under the
// list, which ends 66 units higher; when the bonus ends the list regains its
// height and goes back to its start. The first show may play a short peek of the
// list. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class BeatBotBanner;

class StorePopup : public UIPopup {
public:
    static constexpr float kBannerRoom = 66.0f;

    // ---- template values
    engine::Ref<engine::ui::Panel> _basePanel;
    engine::Ref<engine::ui::Label> _header;
    engine::Ref<engine::ui::ScrollView> _scrollView;
    engine::Ref<engine::ui::Panel> _scrollViewPanel;
    engine::Ref<engine::GameObject> _storeContainerSmallPrefab;
    engine::Ref<UI::Generic::Layout::Layout> _containerLayout;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayoutCoins;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayoutKeys;
    engine::Ref<BeatBotBanner> _beatbotBanner;
    bool _shouldAnimate = false;
    engine::AnimationCurve _scrollViewAnimationCurve;
    float _scrollViewAnimationHeight = 0.0f;
    float _scrollViewAnimationTime = 0.0f;
    float _scrollViewAnimationStartDelay = 0.0f;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override;
    void Hide() override;
    std::string GetFlurryName() const override { return "CoinsUI_quick"; }
    float screenOffset() const override { return -13.0f; }

    void RefreshPurchaseCells();
    int32_t buildCount() const { return _built.builds; }
    bool peekRunning() const { return _built.peeking; }
    float baseBottomAnchor() const { return _built.bottomAnchor; }

    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(StorePopup, _basePanel, _header, _scrollView, _scrollViewPanel, _storeContainerSmallPrefab,
                      _containerLayout, _contentLayoutCoins, _contentLayoutKeys, _beatbotBanner);

private:
    void CreatePurchases();
    void AlignLayouts();
    void VerifyAndFixSubLayers();
    void UpdateBeatBotBanner();
    void OnBonusBecameInactive();
    engine::Routine PeekListAnimation(float distance, float duration, std::function<void()> done);
    static bool DiscountActive();
    // The list panel's widget, whose bottom anchor makes room for the banner.
    engine::ui::Widget* ListWidget() const;

    // Its anchor, builds, peek and sale state; a copy takes the template values only.
    struct Built {
        float bottomAnchor = 0.0f;
        bool discountWasActive = false;
        bool peeking = false;
        int32_t builds = 0;
    };
    engine::FreshInCopies<Built> _built;
    // Held between Show and Hide only.
    engine::Subscriptions _connections;
    engine::Subscription _bonusEnded;
};
