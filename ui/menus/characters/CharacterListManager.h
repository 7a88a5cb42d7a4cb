#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "progression/records/Characters.h"
#include "startup/bundles/AssetBundleManager.h"
#include "ui/menus/characters/CharacterScrollListSlot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UI::Screens::CharacterScreenInternal {

class CharacterListManager;

// What the list asks of the screen that owns it.
class ICharacterListOwner {
public:
    virtual ~ICharacterListOwner() = default;
    virtual Characters::CharacterId initiallyCenteredCharacter() const = 0;
    virtual int32_t cachedCenteredIndex() const = 0;
    virtual bool charactersEnabled() const = 0;
    virtual engine::Vector3 scrollCharacterPosition() const = 0;
    virtual engine::Vector3 scrollCharacterRotation() const = 0;
    virtual void OnInitialModelLoadingComplete() = 0;
    virtual void OnSingleModelLoaded(Characters::CharacterId characterId) = 0;
    virtual void ScaleScrollModels(bool forceScaleSingleCharacter, int32_t scrollIndex) = 0;
};

// One slot's model: waits for the character's bundles (shared with other requests
// of the character), then has the preview built. A model that arrives after the
// request was cancelled, or after the request itself went, is destroyed.
class CharacterModelRequest final : public ICharacterModelRequest {
public:
    enum class RequestState : int32_t {
        None = 0,
        RequestingBundles = 1,
        BuildingCharacter = 2,
        Finished = 3,
        Cancelled = 4,
    };

    CharacterModelRequest(Characters::CharacterId charId, int32_t theme, int32_t scrollIndex,
                          CharacterListManager* listManager, bool synchronous);
    ~CharacterModelRequest() override;
    CharacterModelRequest(const CharacterModelRequest&) = delete;
    CharacterModelRequest& operator=(const CharacterModelRequest&) = delete;

    Characters::CharacterId characterId() const override { return _characterId; }
    size_t theme() const override { return static_cast<size_t>(_theme); }
    int32_t priority() const override { return _priority; }
    void SetPriority(int32_t value) { _priority = value; }
    RequestState State() const { return _state; }
    bool synchronous() const { return _synchronous; }

    void CancelRequest();
    void OnBundlesLoaded(const std::vector<std::shared_ptr<engine::AssetBundle>>& bundles) override;
    void OnCharacterBundlesLoaded();
    void HandleCompletedRequest(engine::GameObject* characterModel);

private:
    CharacterListManager* _listManager;
    Characters::CharacterId _characterId;
    int32_t _theme;
    int32_t _scrollIndex;
    bool _synchronous;
    RequestState _state = RequestState::RequestingBundles;
    int32_t _priority = 0;
    bool _enqueued = false;
    // Ticks once when the request goes: builds still under way see it.
    std::shared_ptr<uint64_t> _generation = std::make_shared<uint64_t>(0);
};

// The slots of the character list, and which of them hold a model (up to 4 places
// from the centre), show their overlay (up to 7) and ask for a model first (the
// nearest, the left one first on a tie). The first models around the first centre
// are built at once; later ones load in the background by that rank.
class CharacterListManager {
public:
    static constexpr int32_t SCROLL_CHARACTER_VISIBILITY_COUNT = 4;
    static constexpr int32_t SCROLL_CHARACTER_UI_VISIBILITY_COUNT = 7;
    static constexpr float DEFAULT_SCALE_FACTOR = 7.0f;
    static constexpr float FOCUSED_SCALE_FACTOR = 10.0f;
    static constexpr int32_t kListModelLayer = 29;
    static constexpr const char* kLogPrefix = "Character List manager: ";

    CharacterListManager(size_t size, ICharacterListOwner* characterScreen);
    ~CharacterListManager();

    CharacterScrollListSlot* operator[](int32_t index) const;
    void Set(int32_t index, CharacterScrollListSlot* slot);
    CharacterScrollListSlot* operator[](Characters::CharacterId id) const;
    size_t size() const { return _characterSlots.size(); }
    std::vector<CharacterScrollListSlot*> slots() const;

    void LoadAInitialModels();
    void UpdateSlotsState(int32_t centerIndex);
    void EnableVisibleSlots(int32_t centerIndex);
    void DisableAllSlots();
    void RefreshCharacter(Characters::CharacterId characterId, int32_t themeIndex);

    std::vector<CharacterScrollListSlot*> GetPrioritizedPendingSlots(int32_t centerIndex, bool fullList) const;
    void LoadModelsSynchronously(const std::vector<CharacterScrollListSlot*>& pendingSlots);
    void SetLoadedState(int32_t slotIndex, bool shouldBeLoaded, int32_t priority);

    void OnModelLoaded(Characters::CharacterId characterId, int32_t themeIndex, int32_t scrollIndex,
                       engine::GameObject* characterModel, bool synchronous);
    void OnInitialModelLoadingComplete(int32_t centerIndex);

    bool allModelsLoaded = false;

private:
    static bool IsShowingPopup();
    static void LogError(const std::string& message);

    // Takes a slot's request; it goes at the next state update, never while one
    // of its own callbacks runs.
    void Retire(CharacterScrollListSlot& slot);

    std::vector<engine::Ref<CharacterScrollListSlot>> _characterSlots;
    ICharacterListOwner* _characterScreen;
    std::vector<std::unique_ptr<CharacterModelRequest>> _retired;
};

} // namespace UI::Screens::CharacterScreenInternal
