#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/records/BoardAbility.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/hooks/BoardPreviewEvents.h"
#include "progression/records/Boards.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class Animator;
class GameObject;
} // namespace engine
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

class HoverboardModelPreviewFactory : public engine::Behaviour {
public:
    static constexpr const char* kTeleportState = "Base Layer.HoverboardMenuTeleport";
    static constexpr const char* kGliderState = "Base Layer.HoverboardMenuGlider";
    static constexpr const char* kNeutralState = "empty";
    static constexpr float kJumperDelay = 0.4f;
    static constexpr float kDoubleJumpDelay = 1.0f;
    static constexpr float kCrossFade = 0.2f;

    struct HoverboardModelSetup {
        std::string name;
        engine::Vector3 eulerAngles{};
        float menuYPosition = 0.0f;
        std::shared_ptr<engine::AnimationClip> clipHangtime;
        std::shared_ptr<engine::AnimationClip> clipRun;
    };

    HoverboardModelPreviewFactory();
    HoverboardModelPreviewFactory(const HoverboardModelPreviewFactory& other);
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

    // Jumps and the glider's wings go through these; speed boards through the two below.
    BoardPreviewEvents& previewEvents() { return _previewEvents; }
    engine::Event<> OnSpeederStart;
    engine::Event<> OnSpeederEnd;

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
    void OpenGlider() { _previewEvents.OnOpenGlider.Invoke(); }
    void CloseGlider() { _previewEvents.OnCloseGlider.Invoke(); }

    const std::string& currentIdleClip() const { return _currentIdleClip; }
    HoverboardBundle* hoverboardBundle() const { return _hoverboardBundle.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void AddCustomModelsAndFX(const std::vector<HoverboardBundle::CustomSet>& sets, size_t index);
    engine::Routine JumpDelayedEvent(float delay);
    engine::Routine SpeederEvents(float waitTime);
    static void EnsureClip(engine::Animation& animation, const std::shared_ptr<engine::AnimationClip>& clip);
    bool AnimatorIn(const char* state) const;

    std::map<std::string, HoverboardModelSetup> name2board;
    std::string _currentIdleClip;
    engine::Ref<engine::Animator> animator;
    engine::Vector3 intialScale{-1.0f, -1.0f, -1.0f};
    engine::Ref<HoverboardBundle> _hoverboardBundle;
    engine::Ref<CharacterModel> characterModel;
    engine::Ref<UI::Effects::ATeleboardMenuEffect> _teleboardMenuEffect;
    engine::Ref<GliderAnimation> gliderAnimation;
    BoardPreviewEvents _previewEvents;
};

} // namespace Menus
