#pragma once
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

// The store cell that sells the permanent double coins: a title, a subtitle,
// twinkling stars and a price button that shows a tick once the save says the
// upgrade is owned. The purchase flow grants it; the cell only reflects the flag.
// Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

class DoubleCoinsCell : public engine::Behaviour {
public:
    static constexpr const char* kDoubleCoinsInAppId = "com.tessal.orvanes.doublecoins";

    // ---- template values
    engine::Ref<engine::ui::Label> _titleLabel;
    engine::Ref<engine::ui::Label> _subTitleLabel;
    engine::Ref<UIButtonOverlayOff> _priceButton;
    engine::Ref<UI::Generic::Layout::Layout> _priceButtonLayout;
    engine::Ref<engine::ui::Label> _priceButtonLabel;
    engine::Ref<engine::GameObject> _priceButtonBoughtCheckmark;
    float _starAnimationPause = 2.0f;
    float _starCountDown = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> _starPosition;
    engine::Ref<engine::GameObject> _starPrefab;

    void Init();
    void Setup();
    void SetColors();
    void UpdatePriceButton();
    void OnPurchaseClicked();
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored);
    const std::vector<engine::Ref<engine::GameObject>>& stars() const { return _shine.madeStars; }
    bool starRoutineRunning() const { return static_cast<bool>(_shine.routine); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(DoubleCoinsCell, _titleLabel, _subTitleLabel, _priceButton, _priceButtonLayout, _priceButtonLabel,
                      _priceButtonBoughtCheckmark, _starPosition, _starPrefab);

private:
    engine::Routine ActivateStars();

    // Its stars and star routine; a copy takes the template values only.
    struct Shine {
        std::vector<engine::Ref<engine::GameObject>> madeStars;
        engine::RoutineHandle routine;
        // Where the routine stands, so that one started again goes on from there.
        size_t starToPlay = 0;
        bool starsCreated = false;
    };
    engine::FreshInCopies<Shine> _shine;
    engine::Subscription _purchaseSuccess;
};

// The owned or not-owned look of a double-coins button.
class DoubleCoinsButton : public engine::Behaviour {
public:
    // ---- template values
    bool _owned = false;
    engine::Ref<engine::ui::Label> _doubleCoinsLabel;
    engine::Color _notOwnedLabelColor = engine::Color::white();
    bool _switch = false;
    engine::Ref<engine::ui::Sprite> _overlaySprite;
    bool _notOwnedOverlayActive = true;
    engine::Color _notOwnedOverlayColor = engine::Color::white();
    engine::Color _ownedOverlayColor = engine::Color::white();
    engine::Ref<engine::ui::Sprite> _backgroundSprite;
    engine::Color _notOwnedBackgroundColor = engine::Color::white();
    engine::Color _ownedBackgroundColor = engine::Color::white();
    engine::Ref<engine::Behaviour> _animation;
    engine::Ref<engine::GameObject> _animationSprite;
    bool _notOwnedAnimationActive = true;
    bool _ownedAnimationActive = false;
    engine::Ref<engine::GameObject> _ownedCheck;
    engine::Ref<engine::Behaviour> _collider;

    Event<> onClicked;

    DoubleCoinsButton() = default;
    // A copy takes the template values; its click event starts without listeners.
    DoubleCoinsButton(const DoubleCoinsButton& other);

    void ChangeState(bool owned);
    void OnClick();

    void Awake() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(DoubleCoinsButton, _doubleCoinsLabel, _overlaySprite, _backgroundSprite, _animation,
                      _animationSprite, _ownedCheck, _collider);
};
