#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"
#include "ui/menus/badges/AttentionPulse.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

// The guideline marker on a front-screen button: an info icon that leads a new
// player to a feature. When enabled it decides from the onboarding flags whether
// its marker is due; a due marker scales in with an elastic overshoot the first
// time per installation (twice for the social button), then blinks once every
// three seconds on real time. A tap with the marker showing opens the feature's
// introduction; without it, the button's normal destination. Main thread only.

class GuidelineButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    enum class GuidelineButtonType : int32_t {
        NotSet = 0,
        Hoverboard = 1,
        FacebookOrCollect = 2,
        Mission1 = 3,
        PlayerMenuIntroduction = 4,
        ShopMenuIntroduction = 5
    };
    BOOST_DESCRIBE_NESTED_ENUM(GuidelineButtonType, NotSet, Hoverboard, FacebookOrCollect, Mission1,
                               PlayerMenuIntroduction, ShopMenuIntroduction)
    using AnimationState = AttentionPulse::State;

    static constexpr float SCALE_DURATION = AttentionPulse::kScaleSeconds; // seconds
    static constexpr float WAIT_DURATION = AttentionPulse::kWaitSeconds;
    static constexpr float BLINK_DURATION = AttentionPulse::kBlinkSeconds;
    // The tournament introduction's version that counts as seen.
    static constexpr int32_t ZUR_ERA_INTRO_VERSION = 2;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _infoSprite;
    engine::Ref<engine::ui::Sprite> _infoSpriteOverlay;
    engine::Ref<engine::GameObject> _breadcrumb;
    engine::Ref<engine::GameObject> _discount;
    GuidelineButtonType guidelineButtonType = GuidelineButtonType::NotSet;

    bool ShouldInfoIconShow() const;
    void OnClick() override;
    void ForceAnimation();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool showIcon() const { return _showIcon; }
    AnimationState animationState() const { return _pulse.state; }
    // The preference key of a type's scale-in: its name followed by "hasScaled".
    static std::string ScaledKey(GuidelineButtonType type);

protected:
    ENGINE_REFERENCES(GuidelineButton, _infoSprite, _infoSpriteOverlay, _breadcrumb, _discount);

private:
    void InitAnimation();
    void DetermineVisibility();
    void EnableInfoIcon();
    void SetState(AnimationState state);
    void ShowObjects(bool show);
    void SetScale(float k);
    void SetOverlayAlpha(float alpha);
    void ClickWithIcon();
    void ClickWithoutIcon();
    void LogNotSet() const;

    bool _showIcon = false;
    bool _hasInited = false;
    engine::Vector3 _startScale{0.0f, 0.0f, 0.0f};
    engine::Vector3 _endScale{1.0f, 1.0f, 1.0f};
    AttentionPulse::Pulse _pulse;
};
