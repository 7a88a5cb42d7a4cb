#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <functional>
#include <string>

// The header at the top of every challenges page: a title and subtitle, a splat (a
// bubble or a star) behind a multiplier text, a 3D icon fitted to its guide, a slot
// for the page's own widget (the set progress, a timer) and the missions page's effect of the multiplier going up:
// a scale pop, a growing shadow that fades, a white flash and a star burst, all on
// real time. Its widgets are set on the template (CreateTemplate). Main thread only.

class PageTop : public engine::Behaviour {
public:
    enum class TopSplatType : int32_t { Bubble = 0, Star = 1 };

    struct EventsPageTopPayload {
        std::string mainTitle;
        std::string subTitle;
        std::string multiplierText;
        engine::Color mainColor;
        engine::Color subTitleColor;
        engine::Color splatColor;
        engine::Color splatShadowColor;
        TopSplatType topSplatType = TopSplatType::Bubble;
    };

    struct TopIconPayload {
        engine::GameObject* iconPrefab = nullptr;
        engine::Vector3 localPositionOffset{};
        engine::Vector3 localRotationOffsetEuler{};
        engine::Vector3 localScaleOffset{1.0f, 1.0f, 1.0f};
    };

    // ---- template values
    engine::Ref<engine::ui::Label> _mainTitle;
    engine::Ref<engine::ui::Label> _subtitle;
    engine::Ref<engine::GameObject> _slotForItemLoad;
    engine::Ref<engine::ui::Sprite> _bubbleSplat;
    engine::Ref<engine::ui::Sprite> _bubbleSplatShadow;
    engine::Ref<engine::ui::Sprite> _starSplat;
    engine::Ref<engine::ui::Sprite> _starSplatShadow;
    engine::Ref<engine::ui::Label> _multiplierText;
    engine::Ref<engine::ui::Label> _shadowAnimText;
    // The icon is fitted to this widget's height and made under the anchor.
    engine::Ref<engine::ui::Widget> _iconGuide;
    engine::Ref<engine::Transform> _iconAnchor;
    engine::AnimationCurve _iconScaleEffectCurve;
    float _iconScaleEffectDuration = 0.5f;
    engine::Vector3 _iconScaleEffectAmount{0.1f, 0.1f, 0.1f};
    float _iconScaleEffectDelay = 0.0f;
    engine::AnimationCurve _shadowAlphaEffectCurve;
    float _shadowAlphaEffectDuration = 0.5f;
    float _shadowAlphaEffectAmount = 1.0f;
    float _shadowAlphaEffectDelay = 0.5f;
    engine::AnimationCurve _shadowExpansionEffectCurve;
    float _shadowExpansionEffectDuration = 0.5f;
    engine::Vector3 _shadowExpansionEffectAmount{0.1f, 0.1f, 0.1f};
    float _shadowExpansionEffectDelay = 0.5f;
    engine::Ref<engine::GameObject> _starBurstVFX;
    float _blinkEffectDuration = 0.05f;

    // A template (an asset) with its labels, splats, slot and star burst.
    static engine::GameObject* CreateTemplate();

    void Setup(const EventsPageTopPayload& payload);
    // The maker's object under the slot; none (and an error) without a slot.
    engine::GameObject* MakeSlotItem(const std::function<engine::GameObject*(engine::GameObject&)>& maker);
    // An active copy of the template under the slot, on the slot's layer; none without
    // a template or a slot.
    engine::GameObject* MakeSlotCopy(engine::GameObject* original);
    // Replaces the icon; it is fitted and offset a frame later, once the header's layout stands.
    void MakeIcon(const TopIconPayload& payload);
    void AdjustIcon(engine::Vector3 localPositionOffset, engine::Vector3 localRotationOffsetEuler,
                    engine::Vector3 localScaleOffset);
    engine::Transform* icon() const;
    void UpdateMultiplierText(const std::string& newText, bool useEffect);
    void PlayMultiplierAnimations();
    float GetMultiplierAnimationDuration() const {
        return _iconScaleEffectDelay + _iconScaleEffectDuration + _blinkEffectDuration;
    }
    void ResetAnimations();
    // "x" and the next set's number, at most 30.
    static std::string MultiplierStepText(int32_t currentMissionSet);
    engine::ui::Label* blinkImage() const;

protected:
    ENGINE_REFERENCES(PageTop, _mainTitle, _subtitle, _slotForItemLoad, _bubbleSplat, _bubbleSplatShadow, _starSplat,
                      _starSplatShadow, _multiplierText, _shadowAnimText, _iconGuide, _iconAnchor, _starBurstVFX);

private:
    engine::Routine Delay(float delay, std::function<void()> action);
    void MultiplierStep();
    void SetMultiplier(const std::string& text);
    engine::Routine FadeOutBlinkImage();
    engine::Routine AnimateIconScale();
    engine::Routine AnimateShadowAlpha();
    engine::Routine AnimateShadowExpansion();

    void FitIcon(const TopIconPayload& payload);

    // The blink and the icon it made; a copy takes the template values only.
    struct Made {
        engine::Ref<engine::ui::Label> blinkImage;
        engine::Ref<engine::Transform> icon;
    };
    engine::FreshInCopies<Made> _made;
};
