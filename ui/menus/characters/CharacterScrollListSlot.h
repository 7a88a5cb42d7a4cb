#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/Characters.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace UI::Screens::CharacterScreenInternal {

class CharacterModelRequest;

// The 2D overlay of one slot of the character list: the owned and selected marks,
// the loading container shown while the slot has no model, and at most one bubble
// (collect, event, gift, new, limited, in that order; none on the centred slot).
class ScrollListCharacterUI : public engine::Behaviour {
public:
    ScrollListCharacterUI() = default;
    // A copy from the slot template keeps the template's parts and offsets.
    ScrollListCharacterUI(const ScrollListCharacterUI& other);

    bool isEnabled = false;
    engine::Ref<engine::GameObject> _newBubble;
    engine::Ref<engine::GameObject> _limitedBubble;
    engine::Ref<engine::GameObject> _limitedIcon; // inside the limited bubble
    engine::Ref<engine::GameObject> _giftBubble;
    engine::Ref<engine::GameObject> _eventBubble;
    engine::Ref<engine::GameObject> _collectBubble;
    engine::Ref<engine::GameObject> _ownedSprite;
    engine::Ref<engine::GameObject> _selectedSprite;
    engine::Ref<engine::GameObject> _loadingContainer;
    // Follow the model's head and feet on the 2D layer.
    engine::Ref<engine::Transform> _headTrack;
    engine::Ref<engine::Transform> _feetTrack;
    float _xOffset = 1; // on the chest's x before projection
    float _yOffset = 1; // on the head's y before projection

    void Init2D(Characters::CharacterId id, bool isCentered);
    void Init3D(engine::GameObject* model);
    void OnModelDestroyed();
    void CenteredInMenu();
    void RefreshUI(bool isCenterCharacter);
    void UpdateSelection(bool shouldShowOwned);
    bool hasInited3D() const { return _hasInited3D; }
    Characters::CharacterId cachedId() const { return _cachedId; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    ENGINE_REFERENCES(ScrollListCharacterUI, _newBubble, _limitedBubble, _limitedIcon, _giftBubble, _eventBubble,
                      _collectBubble, _ownedSprite, _selectedSprite, _loadingContainer, _headTrack, _feetTrack);

private:
    // A model point seen by the 3D clipping camera, in the overlay parent's space.
    engine::Vector3 OnOverlay(engine::Vector3 world) const;

    static std::optional<Characters::CharacterId> EventCharacter();
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    static void Tint(const engine::Ref<engine::GameObject>& object, engine::Color32 color);

    Characters::CharacterId _cachedId{};
    bool _hasInited3D = false;
    engine::Ref<engine::Transform> _headTransform;
    engine::Ref<engine::Transform> _chestTransform;
    bool _isCharacterOwned = false;
    std::optional<Characters::CharacterId> _eventCharId;
    engine::Subscription _eventStarted;
    engine::Subscription _eventFinished;
    engine::Subscription _unlocked;
};

// One slot of the character list: its character and outfit, the preview model once
// built, its overlay and the model request in flight (never two).
class CharacterScrollListSlot : public engine::Behaviour {
public:
    CharacterScrollListSlot();
    CharacterScrollListSlot(const CharacterScrollListSlot& other);
    ~CharacterScrollListSlot() override;

    int32_t index = -1;
    Characters::CharacterId characterId{};
    int32_t themeIndex = 0;
    engine::Ref<engine::GameObject> model;
    engine::Ref<ScrollListCharacterUI> ui;
    std::unique_ptr<CharacterModelRequest> request;

    bool modelReady() const { return static_cast<bool>(model); }
    void SetEnabledState(bool modelEnabled, bool uiEnabled);
    void DestroyModel();
    ENGINE_REFERENCES(CharacterScrollListSlot, ui);
};

} // namespace UI::Screens::CharacterScreenInternal
