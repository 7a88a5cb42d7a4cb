#pragma once
#include "engine/Forward.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "game/records/BoardAbility.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/hooks/BoardPreviewEvents.h"
#include "progression/records/Boards.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CharacterModel;
class GliderAnimation;
namespace UI::Effects {
class ATeleboardMenuEffect;
}

// Builds the menus' 3D boards: standalone previews with their equipped themes for
// lists and cells, and the board under a model screen's character, with its theme
// sets, the riding idle and, for a board or theme ability, a signature move. The
// factory owns the preview events its boards' thrusters and glider listen to.
namespace Menus {

class HoverboardModelPreviewFactory : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static constexpr const char* kTeleportState = "Base Layer.HoverboardMenuTeleport";
    static constexpr const char* kGliderState = "Base Layer.HoverboardMenuGlider";
    static constexpr const char* kNeutralState = "empty";
    static constexpr float kJumperDelay = 0.4f;
    static constexpr float kDoubleJumpDelay = 1.0f;
    static constexpr float kCrossFade = 0.2f;
    static constexpr float kWarpScale = 0.07f;
    static constexpr float kWarpBackwardSpeed = -1.8f;

    struct HoverboardModelSetup {
        std::string name;
        engine::Vector3 eulerAngles{};
        float menuYPosition = 0.0f;
        std::shared_ptr<engine::AnimationClip> clipHangtime;
        std::shared_ptr<engine::AnimationClip> clipRun;
    };

    HoverboardModelPreviewFactory();
    ~HoverboardModelPreviewFactory() override;

    static HoverboardModelPreviewFactory* Instance();

    std::vector<HoverboardModelSetup> hoverboards;
    std::shared_ptr<engine::AnimationClip> jumperSignature;
    std::shared_ptr<engine::AnimationClip> speederSignature;
    std::shared_ptr<engine::AnimationClip> doublejumperSignature;
    std::shared_ptr<engine::AnimationClip> lowriderSignature;
    std::shared_ptr<engine::AnimationClip> lowriderRunIdle;
    std::shared_ptr<engine::AnimationClip> teleporterSignature;
    std::shared_ptr<engine::AnimationClip> gliderSignature;
    std::shared_ptr<engine::AnimationClip> vanitySignature;
    // The warp the teleporting character returns through, and the material the
    // character and board wear while it teleports.
    engine::Ref<engine::GameObject> teleboardWarpPrefab;
    std::shared_ptr<engine::TexturedMaterial> teleboardFXMaterial;

    // Jumps and the glider's wings go through these; speed boards through the two below.
    BoardPreviewEvents& previewEvents() { return _built._previewEvents; }
    engine::FreshInCopies<engine::Event<>> OnSpeederStart;
    engine::FreshInCopies<engine::Event<>> OnSpeederEnd;

    // None, with an error, for a model name without a setup or a board without a template.
    engine::GameObject* GetHoverboardModelPreview(const std::string& name, Info::Boards::BoardId boardId);
    engine::Quaternion GetHoverboardDefaultRotation(const std::string& name) const;
    void ChangeHoverboard(Info::Boards::BoardId boardId, engine::GameObject* hoverboardGO,
                          engine::Animation* characterAnimation, bool willUpdateAnimation,
                          bool willAllowSignatureAnimation, BoardAbility boardAbility);
    // The character model on the object or the nearest one above it.
    static CharacterModel* FindCharacterModel(engine::GameObject* characterAnimation);
    void PlaySignatureMove(const HoverboardBundle::CustomSet& set, engine::Animation* characterAnimation,
                           bool useLowrider);
    void ResetAnimator();
    void OpenGlider() { _built._previewEvents.OnOpenGlider.Invoke(); }
    void CloseGlider() { _built._previewEvents.OnCloseGlider.Invoke(); }

    // The teleport clip's events: the character takes the effect material and is
    // scaled away, then comes back through the warp and gets its own looks back. A
    // theme with its own teleport menu effect takes both over.
    void TeleboardStart(float duration);
    void TeleboardEnd(float duration);
    engine::Routine TeleboardEndTimer(float duration);
    // Remembers the character's real materials; the effect material is never taken for one.
    void CachMaterials();
    void ResetTeleportFX();
    void SetEnabledWithinCurrentCustomHoverboardModels(bool isEnabled);
    bool teleportFxActive() const { return _built._teleportFxActive; }
    engine::GameObject* teleboardWarp() const { return _built._teleboardWarp.get(); }
    UI::Effects::ATeleboardMenuEffect* teleboardMenuEffect() const;

    bool ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState& state,
                               const engine::AnimationEvent& event) override;

    const std::string& currentIdleClip() const { return _built._currentIdleClip; }
    HoverboardBundle* hoverboardBundle() const { return _built._hoverboardBundle.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void AddCustomModelsAndFX(const std::vector<HoverboardBundle::CustomSet>& sets, size_t index);
    engine::Routine JumpDelayedEvent(float delay);
    engine::Routine SpeederEvents(float waitTime);
    static void EnsureClip(engine::Animation& animation, const std::shared_ptr<engine::AnimationClip>& clip);
    bool AnimatorIn(const char* state) const;
    engine::Routine TeleportFXStartScale(float duration);
    engine::AnimationState* WarpState() const;
    void MakeWarp();
    // Popups and other screens drop the menu animation and, away from the board
    // screen, the theme's teleport effect.
    void LeaveMenuAnimation();

    // What it built, found and keeps of the models it dresses; a copy builds its own.
    struct Built {
        std::map<std::string, HoverboardModelSetup> name2board;
        std::string _currentIdleClip;
        engine::Ref<engine::Animator> animator;
        engine::Vector3 intialScale{-1.0f, -1.0f, -1.0f};
        engine::Ref<HoverboardBundle> _hoverboardBundle;
        engine::Ref<CharacterModel> characterModel;
        engine::Ref<UI::Effects::ATeleboardMenuEffect> _teleboardMenuEffect;
        engine::Ref<GliderAnimation> gliderAnimation;
        BoardPreviewEvents _previewEvents;

        engine::Ref<engine::GameObject> _teleboardWarp;
        engine::Ref<engine::Animation> _warpAnimation;
        engine::Ref<engine::Transform> root;
        std::shared_ptr<engine::Material> cachedModelMaterial;
        std::shared_ptr<engine::Material> cachedCustomizationMaterial;
        engine::SkinnedMeshRenderer::MaterialList cachedHeadMaterials;
        engine::Ref<engine::Renderer> cachedHoverboardBaseModelRenderer;
        std::shared_ptr<engine::Material> cachedHoverboardMaterial;
        std::shared_ptr<engine::Material> cachedSupersneakersMaterial;
        std::shared_ptr<engine::Material> cachedDoubleJumperMaterial;
        std::vector<std::shared_ptr<engine::Material>> cachedCustomHoverboardModelMaterials;
        bool cachedCustomizationState = false;
        bool _teleportFxActive = false;
        engine::RoutineHandle _startScale{};
    };
    engine::FreshInCopies<Built> _built;
    engine::Subscription _popupShown;
    engine::Subscription _navigated;
    engine::Subscription _resumed;
    engine::Subscription _modelAnchors;
};

} // namespace Menus
