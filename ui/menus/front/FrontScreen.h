#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "ui/framework/screens/RunStartScreen.h"
#include "ui/menus/front/FrontButtonSlides.h"
#include "ui/menus/front/FrontCloudSavePrompts.h"
#include "ui/menus/front/FrontDiscountSticker.h"
#include "ui/menus/front/FrontOfferButtons.h"
#include "ui/menus/front/FrontVideoButtonFlash.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "FrontScreen": the main menu, shown after start-up and after every run. Each
// showing runs a fixed series of checks (age gate, cloud-save conflict, change log
// or home interstitial, A/B page counts, the intro, the discount sticker, the
// first-showing report, the end-game mission guide, the cloud-save introduction and
// reminder, offer-wall credits) and starts the intro: the tour button drops in, the
// bottom row rises, the event button and the offer column slide in, each once per
// screen instance, 0.5 s each on game time. The tour button's slide ends the intro:
// then the delayed popups come back, the update and welcome-back prompts, the
// pending rewards, and the home interstitial when the rules allow it. The play area
// takes taps only once the intro is over (or after 1 s while the tutorial runs).
// While shown it re-evaluates its buttons when the ad system, the store, the live
// events, the offer wall and the screen controller tell it of changes. Main thread.
namespace UI::Generic::Layout {
class Layout;
}
class GuidelineButton;
class QuickVideoButtonHelper;

class FrontScreen : public RunStartScreen, private FrontButtonSlidesHost {
public:
    using AnimatingButton = FrontAnimatingButton;
    static constexpr size_t kAnimatingButtonCount = kFrontAnimatingButtonCount;

    static constexpr float MY_TOUR_WIDE_RIGHT_OFFSET = -106.0f;
    static constexpr float DEFAULT_INTERSTITIAL_SHOW_ONCACHE_TIMEFRAME = 1.5f; // seconds
    static constexpr const char* INTERSTITIAL_FRONTSCREEN_SHOW_ONCACHE_TIMEFRAME =
        "interstitial_frontscreen_show_oncache_timeframe";
    static constexpr float TOP_SLIDEIN_BUTTON_START_OFFSET = FrontButtonSlides::TOP_SLIDEIN_BUTTON_START_OFFSET;
    static constexpr float BOTTOM_SLIDEIN_BUTTON_START_OFFSET = FrontButtonSlides::BOTTOM_SLIDEIN_BUTTON_START_OFFSET;
    static constexpr float LEFT_SLIDEIN_BUTTON_START_OFFSET = FrontButtonSlides::LEFT_SLIDEIN_BUTTON_START_OFFSET;
    static constexpr float RIGHT_SLIDEIN_BUTTON_START_OFFSET = FrontButtonSlides::RIGHT_SLIDEIN_BUTTON_START_OFFSET;
    static constexpr float SLIDE_DURATION = FrontButtonSlides::SLIDE_DURATION;
    static constexpr const char* WELCOME_PACK_TIER1_ID = "com.tessal.orvaneskarrows.welcomepacktier01";
    static constexpr const char* WELCOME_PACK_TIER2_ID = "com.tessal.orvaneskarrows.welcomepacktier02";

    // ---- template values
    std::vector<engine::Ref<engine::GameObject>> _tweenButtons;
    engine::Ref<engine::GameObject> _discountStickerNormal, _discountStickerSpecialSale;
    engine::Ref<engine::ui::Sprite> _sticker, _stickerSpecialSale, _stickerSpecialSaleOutline;
    engine::Ref<engine::ui::Label> _shopDiscountLabel1, _shopDiscountLabel2, _shopDiscountLabelSingleLine;
    engine::Ref<engine::ui::Label> _shopDiscountLabelSpecialSale;
    engine::Ref<GuidelineButton> _guidelineButtonShop;
    engine::Ref<engine::ui::BoxCollider> _startButtonCollider;
    engine::Ref<engine::ui::Label> _tapToPlayLabel;
    engine::Ref<UI::Generic::Layout::Layout> _topLeftLayout, _topRightLayout;
    engine::Ref<engine::GameObject> _showEventsPopupButton, _myTourButton, _bottomParent, _quickVideoButton,
        _offerWallButton;
    // The optional offer buttons, made under the top-right column in Init.
    engine::Ref<engine::GameObject> _firstPurchaseBonusPrefab, _welcomePackPrefab, _tokenMysteryBoxPrefab;
    // Frames anchored to the screen's top and bottom, moved clear of the top bar and the insets.
    std::vector<engine::Ref<engine::ui::Widget>> _widgetFrames;
    engine::Ref<engine::ui::Widget> _myTourContainer;

    FrontScreen() = default;
    FrontScreen(const FrontScreen& other);

    void Init() override;
    void Show() override;
    void Hide() override;
    std::string GetFlurryName() const override { return "FrontUI"; }
    bool ShouldShowTopBar() const override;
    void BackButtonPressed() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Called by cloud save at the end of its resume routine.
    void HandleConflictsAfterAppResume();
    void EventsButtonClicked();
    void OfferWallButtonClicked();
    void FirstPurchaseButtonClicked();
    void OnAnimationsComplete() override;
    bool CanShowInterstitial() const;
    void HandleOnCachedInterstitial(const std::string& slot, bool viewLimitReached);
    void CheckForDiscountButton();

    // The change log is due after an update that changes the first two version
    // numbers, never on a fresh install; records the versions seen either way.
    static bool ShouldDisplayChangeLog();
    static bool ShouldDisplayChangeLog(const std::string& bundleVersion);
    static std::string FormatVersionNumber(const std::string& version);

    // ---- the buttons' intro
    void AnimateButtons();
    void AnimateMyTourButton();
    void AnimateBottomButtons();
    void AnimateEventButton();
    void AnimateQuickVideoButton();
    void AnimateFirstPurchaseBonusButton();
    void AnimateWelcomePackButton();
    void AnimatePromotionButton();
    void AnimateOfferwallButton();
    void AnimateTokenMysteryBoxButton();
    void StartAnimation(AnimatingButton button);
    void CompleteAnimation(AnimatingButton button) override;
    void ResetAnimation(AnimatingButton button);
    // A button that can come and go: hidden, it slides in again when it returns.
    void StartOrResetAnimation(AnimatingButton button, bool visible);
    bool HasCompletedAnimation(AnimatingButton button) const;
    bool IsAnimating(AnimatingButton button) const;
    void InterruptCurrentButtonAnimations();
    void RetriggerSlideinAnimations();

    bool animationsAllowed() const { return m_slides.allowed(); }
    bool buttonsHaveTweened() const { return _buttonsHaveTweened; }
    bool videoButtonIsFlashing() const { return m_videoFlash.isFlashing(); }
    bool hasFlashedVideoButton() const { return m_videoFlash.hasFlashed(); }
    engine::GameObject* ButtonObject(AnimatingButton button) const override;
    static bool firstTimeShown() { return _firstTimeShown; }
    static void ResetForTests() { _firstTimeShown = true; }

    // The promotion button's template, for a promotion to name as its button: the
    // screen points it at the promotion's popup.
    static constexpr const char* kPromotionButtonTemplate = "Prefabs/Buttons/PromotionButton";

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
    // The promotion button the screen places, a template of its own.
    struct PromotionButton {
        static std::string TemplatePath();
        static void BuildTemplate(engine::GameObject& root);
    };

protected:
    ENGINE_REFERENCES(FrontScreen, _tweenButtons, _discountStickerNormal, _discountStickerSpecialSale,
                      _showEventsPopupButton, _myTourButton, _bottomParent, _quickVideoButton, _offerWallButton,
                      _firstPurchaseBonusPrefab, _welcomePackPrefab, _tokenMysteryBoxPrefab, _sticker,
                      _stickerSpecialSale, _stickerSpecialSaleOutline, _shopDiscountLabel1, _shopDiscountLabel2,
                      _shopDiscountLabelSingleLine, _shopDiscountLabelSpecialSale, _tapToPlayLabel,
                      _guidelineButtonShop, _startButtonCollider, _myTourContainer, _topLeftLayout, _topRightLayout,
                      _widgetFrames);

private:
    struct Slide {
        engine::Ref<engine::Transform> transform;
        float start = 0.0f;
        bool horizontal = true;
    };

    void HandleSafeArea();
    void HookEvents();
    void UnhookEvents();
    void HandlePopups();
    void ShowHomeInterstitial();
    void EnableStartButton();
    void AlignColumn(UI::Generic::Layout::Layout* layout, bool once);
    void AlignColumns() override;
    void OnPopupClosed();
    void OnLastPopupClosed();
    void OnItemRestored(const std::string& productId);
    void HandleOnQuickVideoStarted();
    void SetButtonActive(AnimatingButton button, bool active);
    engine::Routine ResumeNextFrame();

    static inline bool _firstTimeShown = true;

    // The parts, after the template values they refer to.
    FrontOfferButtons m_offers;
    FrontDiscountSticker m_sticker{{_discountStickerNormal, _discountStickerSpecialSale, _sticker, _stickerSpecialSale,
                                    _stickerSpecialSaleOutline, _shopDiscountLabel1, _shopDiscountLabel2,
                                    _shopDiscountLabelSingleLine, _shopDiscountLabelSpecialSale, _guidelineButtonShop}};
    FrontVideoButtonFlash m_videoFlash{*this, _quickVideoButton};
    FrontCloudSavePrompts m_cloudSave;
    DateTime _frontScreenShowTimeStamp = DateTime::MinValue();
    bool _buttonsHaveTweened = false;
    float _safeAreaTopOffset = 0.0f;
    float _safeAreaBottomOffset = 0.0f;
    bool _hasShownBefore = false;
    bool _wasAnimationInterrupted = false;
    bool _isApplicationResuming = false;
    // After the insets' offsets it refers to.
    FrontButtonSlides m_slides{*this, *this, _safeAreaTopOffset, _safeAreaBottomOffset};

    Connection _tournamentChanged;
    Connection _quickVideoStarted;
    std::vector<Connection> _shownHandlers;
};
