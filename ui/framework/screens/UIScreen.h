#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

#include <cstdint>
#include <string>

// The base of every screen and popup: a behaviour on the root of a template that
// the screen controller loads by name, keeps one instance of, and shows, hides and
// focuses. The virtual operations, in this order, are the contract; the base does
// nothing in them, names no analytics name, wants the top bar, sends the back key
// to "FrontScreen" and gives offset 0. ShowIfInactive and HideIfActive wrap Show
// and Hide: the object's activation, the timed analytics event "UI Screen " + the
// analytics name (none for the menu background), the onboarding screen flow, the
// footer (made at the first showing, once) and the vertical offset. Main thread only.
class IFooter;

class UIScreen : public engine::Behaviour {
public:
    // The offset of popups that leave room for the top bar.
    static constexpr float DEFAULT_OFFSET_POPUP = -13.0f;
    static constexpr const char* kCoinboxTemplate = "Prefabs/DynamicLoad/CoinboxQuick";

    // ---- template values
    // Made a child of the screen at its first showing.
    engine::Ref<engine::GameObject> _footerPrefab;
    // 1, 2 or 3: the footer button that is this screen's own; other values: none.
    int32_t _selectedFooterButton = 0;

    // The registry name the controller loaded this instance under.
    std::string screenName;

    bool isActive() const { return _isActive; }
    // For a popup: the popup that was on top when it was shown over it.
    const std::string& parentScreen() const { return _parentScreen; }
    void SetParentScreen(std::string name) { _parentScreen = std::move(name); }
    // The footer made at the first showing; none before it or without a template.
    IFooter* footerHandler() const;

    virtual void Init() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual std::string GetFlurryName() const { return {}; }
    virtual void LoseFocus() {}
    virtual void GainFocus() {}
    // Before Init.
    virtual void AdjustToResolution() {}
    // Makes what the screen copies from its own templates, once: the controller has a
    // copy made ahead (switched off, so nothing of it wakes) do it while the loading
    // screen shows, else the set-up does. The base makes nothing.
    virtual void MakeParts() {}
    virtual bool BlocksCelebrationPopup() const { return false; }
    virtual bool ShouldShowTopBar() const { return true; }
    virtual void BackButtonPressed();
    // The local height given to the screen each time it is shown.
    virtual float screenOffset() const { return 0.0f; }

    // Once, when the controller has loaded the instance: AdjustToResolution, Init.
    void InitializeScreen();
    void PreInit() { AdjustToResolution(); }
    void ShowIfInactive();
    void HideIfActive();
    // The quick coin box as a child of this screen (the one made ahead, else a new
    // copy), set up with the segments and placed at the anchor; none (logged) without
    // its template.
    engine::GameObject* InitializeCoinbox(engine::ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled,
                                          bool keysEnabled, float xOffset, float yOffset, float zOffset);
    void UpdateCoinboxPosition(engine::GameObject* coinbox, engine::ui::Widget* widgetAnchor, float xOffset,
                               float yOffset, float zOffset);
    // A distance from the top of a 480-high layout as a vertical offset on this
    // root's design height, below the top safe-area band where there is one.
    static float CalculateCenterOffsetFromTopOffset(float desiredTopOffset);
    // Taller than 1.5 times the width (false for a screen without a width).
    static bool IsScreenHeightOutOfProportion();

    // The timed analytics event of the current showing; empty while hidden or for
    // the menu background.
    const std::string& screenShowFlurryEventName() const { return _screenShowFlurryEventName; }

protected:
    UIScreen() = default;
    UIScreen(const UIScreen&) = default;
    // The quick coin box copied under this screen for the next InitializeCoinbox, which
    // sets it up; nothing when one waits or without its template.
    void MakeCoinboxAhead();

private:
    void PrepareShow();
    void CompleteHide();
    void SetUpFooter();

    // A reference a copy of the screen starts without: the copy makes its own.
    struct OwnRef {
        engine::Ref<engine::GameObject> ref;
    };

    engine::Ref<engine::GameObject> _footer;
    engine::FreshInCopies<OwnRef> _coinboxAhead;
    bool _footerInitialized = false;
    bool _isActive = false;
    std::string _screenShowFlurryEventName;
    std::string _parentScreen;
};
