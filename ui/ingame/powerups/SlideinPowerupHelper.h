#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/core/Messages.h"
#include "foundation/Event.h"
#include "progression/records/UpgradeType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The two slide-in power-up buttons of the HUD, the score booster (upper, button 1)
// and the headstart (lower, button 2). When a run gets going the HUD shows them:
// each slides in from the left (a spring on real time) when the player owns the
// item or, once the item has been offered, when the item may be sold during the
// run. A tap spends one item and raises the power-up's gear, up to three per run
// (the headstart's three per life: a revive resets it); with none owned it offers
// the sale. The buttons pulse and slide out 5 s (game time) after they came in or
// after the last tap, on the revive offer or the save-me popup, when the menu is
// shown, at the third use, and (the headstart) when a jetpack or pogostick starts.
// A button counts as up exactly while its tap area is enabled. Main thread only.
class SlideinPowerupButton;

class SlideinPowerupHelper : public engine::Behaviour, public engine::ui::IMessageReceiver {
public:
    enum class SlideinPowerup : int32_t { _notset = 0, powerup1 = 1, powerup2 = 2 };

    static constexpr float _DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS = 5.0f;
    static constexpr float ANIMATE_GLOW_SPEED = 5.0f;
    static constexpr float SHORT_TIME_BETWEEN_ANIMATION = 0.1f;
    static constexpr float LONG_TIME_BETWEEN_ANIMATION = 0.5f;
    static constexpr float PAUSE_BETWEEN_ANIMATIONs = 1.4f;
    static constexpr float DELAY_ANIMATION_AMOUNT_ON_PRESS_POWERUP_BUTTON = 1.5f;
    static constexpr int32_t MAX_AMOUNT_OF_SCOREBOOSTER_GEARS = 3;
    static constexpr int32_t MAX_AMOUNT_OF_HEADSTART_GEARS = 3;
    static constexpr bool HIDE_ON_ZERO_PURCHASE = true;
    static constexpr float kSpringStrength = 10.0f;

    static inline const engine::Vector3 powerup1PositionOff{-100.0f, 160.0f, 0.0f};
    static inline const engine::Vector3 powerup1PositionOn{50.0f, 160.0f, 0.0f};
    static inline const engine::Vector3 powerup2PositionOff{-100.0f, 60.0f, 0.0f};
    static inline const engine::Vector3 powerup2PositionOn{50.0f, 60.0f, 0.0f};

    // The new gear (1 to 3) of each successful use.
    static inline Event<int32_t> OnHeadstartActivated;
    static inline Event<int32_t> OnScoreBoostActivated;
    // Each time a button slides in; after a hide once neither button is up.
    static inline Event<> OnButtonsShow;
    static inline Event<> OnButtonsHide;

    // ---- template values
    engine::Ref<SlideinPowerupButton> powerup1Button;
    engine::Ref<SlideinPowerupButton> powerup2Button;
    engine::Ref<engine::ui::BoxCollider> powerup1ButtonCollider;
    engine::Ref<engine::ui::BoxCollider> powerup2ButtonCollider;
    engine::Ref<engine::ui::Label> powerup1AmountLabel;
    engine::Ref<engine::ui::Label> powerup2AmountLabel;
    engine::Ref<engine::ui::Sprite> _powerup1ButtonGlow;
    engine::Ref<engine::ui::Sprite> _powerup2ButtonGlow;

    ~SlideinPowerupHelper() override;

    // The helper, found in the scene on first use; none once it is destroyed.
    static SlideinPowerupHelper* instance();
    static float DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS() { return _DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS; }

    void ShowPowerups();
    void HidePowerups();
    void HidePowerup1(bool instant);
    void HidePowerup2(bool instant);
    void HideScorebooster() { HidePowerup1(false); }
    void HideHeadstart();
    bool ScoreboosterButtonIsActive() const;
    bool HeadstartButtonIsActive() const;
    // A tap of button 1 (score booster) or 2 (headstart).
    void SlideinPowerupClicked(int32_t powerupAsInt);
    void ResetHeadstartGear() { _shown.shownStartGear = 0; }
    void ResetScoreboosterGear() { _shown.shownScoreGear = 0; }
    int32_t currentHeadstartGear() const { return _shown.shownStartGear; }
    int32_t currentScoreboosterGear() const { return _shown.shownScoreGear; }
    static void UpdateAmountLabel(engine::ui::Label* label, int32_t amount);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;

protected:
    ENGINE_REFERENCES(SlideinPowerupHelper, powerup1Button, powerup2Button, powerup1ButtonCollider,
                      powerup2ButtonCollider, powerup1AmountLabel, powerup2AmountLabel, _powerup1ButtonGlow,
                      _powerup2ButtonGlow);

private:
    struct Kind;
    Kind ScoreboosterKind() const;
    Kind HeadstartKind() const;
    void InitHelper();
    void ShowButton(const Kind& kind);
    void HideButton(const Kind& kind, bool instant);
    void StartGlowLoop();
    void StopGlowLoop();
    void GlowStarter();
    void ArmGlowRestart();
    void ResumeButtonGlow();
    void SetGlowsInitial();
    bool Use(const Kind& kind, int32_t& gear);
    engine::Routine AnimateButtonBackground();
    // The score booster's glow (0) or the headstart's (1).
    engine::ui::Sprite* Glow(size_t button) const;
    void OnGameRevived();
    void OnMenuScreenShown();
    void OnSellConsumableCompleted(UpgradeType type, int32_t amountSold);
    void OnUpgradeUsed(UpgradeType type, int32_t newAmount);
    void OnPauseChange(bool paused);
    void ScreenDidChange(const std::string& screen);
    void OnJetpackStart() { HideHeadstart(); }
    void OnPogostickStart() { HideHeadstart(); }
    void SubscribeHeadstartHideRequest();

    static inline engine::Ref<SlideinPowerupHelper> _instance;

    // Gears, glow state and what it listens to; a copy takes the template values only.
    struct Shown {
        bool hasInited = false;
        bool initialButtonGlowHasStarted = false;
        int32_t shownScoreGear = 0;
        int32_t shownStartGear = 0;
        // How far each glow has faded back after its pulse; 1 when it is not fading.
        std::array<float, 2> glowFadeBack{1, 1};

        Connection gameRevived;
        Connection menuShown;
        Connection saleCompleted;
        Connection upgradeUsed;
        Connection pauseChanged;
        Connection screenChanged;
        Connection reviveOffer;
        Connection jetpackStarted;
        Connection pogostickStarted;
        Connection headstartHideRequest;
    };
    engine::FreshInCopies<Shown> _shown;
};
