#pragma once
#include "engine/Forward.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "progression/records/Characters.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CharacterScreenController;

namespace Menus {

// Who waits for a preview. A build can finish frames later, after its screen moved
// on: a preview whose owner is gone (or asked again since) is destroyed instead of
// handed over. A default owner always waits.
class PreviewOwner {
public:
    PreviewOwner() = default;
    // A new generation of the owner: earlier tickets no longer wait.
    static PreviewOwner Of(const std::shared_ptr<uint64_t>& generation) {
        PreviewOwner owner;
        owner._generation = generation;
        owner._value = *generation;
        owner._checked = true;
        return owner;
    }
    bool waiting() const {
        if (!_checked) return true;
        std::shared_ptr<uint64_t> generation = _generation.lock();
        return generation && *generation == _value;
    }

private:
    std::weak_ptr<uint64_t> _generation;
    uint64_t _value = 0;
    bool _checked = false;
};

// Light 3D previews of characters for lists, event popups and simple screens: a
// bare rig filled with the character's meshes and outfit, eyes brought to life on
// request, then posed (a frozen clip) or given a freeze controller. The result comes
// through a callback, as the bundle may load on a later frame; the caller owns the
// preview from then on. A component of the menu scene.
class CharacterModelPreviewFactory : public engine::Behaviour {
public:
    static constexpr const char* kFocusPointName = "FocusPoint";
    static constexpr const char* kEventClip = "eventClip";
    static constexpr const char* kDefaultEventClip = "defaultEventClip";

    struct ModelSetupObject {
        std::shared_ptr<engine::AnimationClip> ScrollbarPose;
        std::shared_ptr<engine::AnimationClip> ScrollbarHeadPose;
        std::shared_ptr<engine::AnimationClip> EventScreenPose;
        std::shared_ptr<engine::AnimationClip> NameEventScreenIdle;
        engine::GameObject* model = nullptr;
        bool UseCustomEventScreenIdle = false;
    };

    engine::Ref<engine::GameObject> characterModelPreviewPrefab;
    std::shared_ptr<engine::AnimationClip> defaultEventScreenPose;
    std::shared_ptr<engine::AnimationClip> defaultEnventScreenIdle;
    std::string eventScreenShader; // shader names
    std::string eventScreenOutfitShader;
    float _nameEventScreenCharacterFadeFactor = 0.6f;
    float _nameEventScreenShadowFadeFactor = 0.7f;

    CharacterModelPreviewFactory() = default;
    CharacterModelPreviewFactory(const CharacterModelPreviewFactory& other) = default;
    ~CharacterModelPreviewFactory() override;

    // The stored instance, else the first in the scene.
    static CharacterModelPreviewFactory* Instance();

    // None to onSucess when the character has no model item.
    void BuildCharacter(const std::string& name, int32_t version, bool useSpecialAsset, bool useAnimatedEyes,
                        bool forceLOD0, std::function<void(const ModelSetupObject*)> onSucess, bool asynchronous,
                        PreviewOwner owner = {});
    // In the scroll list's pose.
    void GetCharacterModelPreview(const std::string& name, int32_t version,
                                  std::function<void(engine::GameObject*)> onSuccess, bool asynchronous,
                                  PreviewOwner owner = {});
    // Frozen in the event pose (the default one when the character has none).
    void GetEventPopupModel(const std::string& name, int32_t version, bool useSpecialAsset,
                            std::function<void(engine::GameObject*)> onSuccess, PreviewOwner owner = {});
    // With a freeze controller over the character's own idle, else the default one.
    void GetCharacterWordEventScreenModel(const std::string& name, int32_t version,
                                          std::function<void(CharacterScreenController*)> onSuccess,
                                          PreviewOwner owner = {});
    // As above, but the item's flag, not the clip's presence, picks the idle.
    void GetSimpleScreenModel(Characters::CharacterId charId, int32_t themeIndex,
                              std::function<void(CharacterScreenController*)> onSuccess, PreviewOwner owner = {});

    void Awake() override;
    void OnDestroy() override;

private:
    // A preview with a freeze controller over its own idle, which the item's flag or
    // the clip's presence picks, else over the default one.
    void BuildFrozenModel(const std::string& name, int32_t version, bool idleByItemFlag,
                          std::function<void(CharacterScreenController*)> onSuccess, PreviewOwner owner);
    void AddFreezeController(const ModelSetupObject& setup, const std::shared_ptr<engine::AnimationClip>& idle,
                             const std::function<void(CharacterScreenController*)>& onSuccess);
};

} // namespace Menus
