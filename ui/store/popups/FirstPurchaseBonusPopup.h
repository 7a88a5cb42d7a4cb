#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"

#include <string>

// The views that advertise the first-purchase bonus character: the popup with the
// character as a big model and a get-now button that opens the quick store, the
// banner object that removes itself when the bonus ends, the helpers that give a
// store list room for the banner while the bonus runs and its height back after,
// and the two buttons. Each follows FirstPurchaseBonusManager's one state. Main
// thread only.
namespace Menus {
class FirstPurchaseBonusBannerPreview;
}
class ScrollViewHeightResizer;

class FirstPurchaseBonusPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _subTitle;
    engine::Ref<engine::ui::Label> _getNowButtonLabel;

    FirstPurchaseBonusPopup() = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Show() override;
    void Hide() override;
    float screenOffset() const override { return -13.0f; }
    void OnGetNowButtonClick();
    void OnClosePopup();

protected:
    ENGINE_REFERENCES(FirstPurchaseBonusPopup, _title, _subTitle, _getNowButtonLabel);
};

// A banner object with the bonus character; destroys its root when the bonus ends.
class FirstPurchaseBonusCharacterHelper : public engine::Behaviour {
public:
    struct FirstPurchasePayload {
        int32_t width = 292;
        int32_t height = 60;
    };

    // ---- template values
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _subTitle;
    engine::Ref<engine::GameObject> _rootGo;
    engine::Ref<Menus::FirstPurchaseBonusBannerPreview> _firstPurchaseBonusRenderTextureSetup;

    FirstPurchaseBonusCharacterHelper() = default;

    void Show();
    void Setup(const FirstPurchasePayload& payload);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(FirstPurchaseBonusCharacterHelper, _title, _subTitle, _rootGo,
                      _firstPurchaseBonusRenderTextureSetup);

private:
    engine::Subscription _bonusEnded;
};

// The store screen's list: room for the banner while the bonus runs.
class FirstPurchaseBonusStoreHelper : public engine::Behaviour {
public:
    float FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT = 225.0f;
    float FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT = 110.0f;

    // ---- template values
    engine::Ref<ScrollViewHeightResizer> _scrollViewHeightResizer;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(FirstPurchaseBonusStoreHelper, _scrollViewHeightResizer);

private:
    // The start heights and safe-area offset, taken afresh in Awake; a copy takes
    // the template values only.
    struct Started {
        float staticObjectsHeightStartValue = 0.0f;
        float topStaticObjectsHeightStartValue = 0.0f;
        bool hasSetSafeAreaOffsetsIfNecessary = false;
        engine::Subscription bonusEnded;
    };
    engine::FreshInCopies<Started> _started;
};

// The quick store's list: the bonus size while the bonus runs, the start size after.
class FirstPurchaseBonusQuickShopHelper : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Widget> _scrollViewWidget;
    engine::Vector2 _firstPurchaseBonusScrollViewWidgetSize;

    void Awake() override;
    void OnDestroy() override;
    void OnStoreScreenHasAppeared();

protected:
    ENGINE_REFERENCES(FirstPurchaseBonusQuickShopHelper, _scrollViewWidget);

private:
    // The start size, taken in Awake; a copy takes the template values only.
    struct Started {
        engine::Vector2 startSize;
        engine::Subscription bonusEnded;
    };
    engine::FreshInCopies<Started> _started;
};

// A button that queues the bonus popup.
class FirstPurchaseButtonHelper : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    FirstPurchaseButtonHelper() = default;
    FirstPurchaseButtonHelper(const FirstPurchaseButtonHelper&) = default;
    void OnClick() override { FirstPurchaseButtonClicked(); }
    static void FirstPurchaseButtonClicked();
};

// The get-now button's label.
class GetNowButtonHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _getNowButtonLabel;

    GetNowButtonHelper() = default;
    void OnEnable() override;

protected:
    ENGINE_REFERENCES(GetNowButtonHelper, _getNowButtonLabel);
};
