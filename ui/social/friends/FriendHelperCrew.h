#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "social/records/Friend.h"

#include <cstdint>
#include <memory>
#include <optional>

// The runs a crew member has played toward the next pouch.
class FriendProgressHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> label;
    engine::Ref<engine::ui::ProgressBar> slider;
    engine::Ref<engine::ui::Sprite> coinPouch;

    FriendProgressHelper() = default;
    FriendProgressHelper(const FriendProgressHelper& other) = default;
    engine::Vector3 GetCoinPouchGlobalPosition() const;

protected:
    ENGINE_REFERENCES(FriendProgressHelper, label, slider, coinPouch);
};

// The once-a-day poke of a friend who has not played enough for a pouch yet.
class FriendCrewPokeHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _pokeButtonContainer;
    engine::Ref<engine::ui::BoxCollider> _pokeCollider;

    FriendCrewPokeHelper() = default;

    void ActivatePoke(const std::shared_ptr<Friend>& entry);
    void DeactivatePoke();
    // The poke button's handler.
    void OnClick();
    bool active() const;

protected:
    ENGINE_REFERENCES(FriendCrewPokeHelper, _pokeButtonContainer, _pokeCollider);

private:
    // The friend the poke was offered for; a copy offers none.
    struct Offered {
        std::shared_ptr<Friend> _friend;
    };
    engine::FreshInCopies<Offered> _offered;
};

// One row of the coin-collect crew: a friend, whose pouch of 250 to 349 coins opens
// every 25 runs they play, or a saved placeholder, whose pouch opens once. The list
// reuses rows: each filling drops the friend the row followed before.
class FriendHelperCrew : public engine::Behaviour {
public:
    static constexpr int32_t RUNS_TO_COLLECT = 25;
    static constexpr int32_t REWARD_MIN = 250;
    static constexpr int32_t REWARD_MAX = 350; // excluded
    static constexpr engine::Color32 CELL_BACKGROUND_COLOR_CLEAR{184, 215, 237, 127};
    static constexpr engine::Color32 CELL_BACKGROUND_COLOR_DARK{120, 170, 206, 127};
    static constexpr engine::Vector3 COLLECT_POSITION{75.0f, -22.0f, 0.0f};
    static constexpr const char* kLockSprite = "ic_lock";
    static constexpr const char* kPictureShader = "Unlit/Transparent Colored Cutout";

    // Raised with the coins of every collected pouch.
    static inline engine::Event<int32_t> OnFriendCoinsReceived;

    // ---- template values
    engine::Ref<engine::GameObject> _collectButton;
    engine::Ref<engine::ui::Label> _collectButtonLabel;
    engine::Ref<FriendProgressHelper> _progress;
    engine::Ref<engine::ui::Label> _friendName;
    engine::Ref<engine::ui::TextureWidget> _friendPicture;
    engine::Ref<engine::ui::Sprite> _friendBackground;
    engine::Ref<FriendCrewPokeHelper> _pokeHelper;
    std::shared_ptr<engine::Texture> _dummyImage, _dummyFriendImage;
    engine::Ref<engine::ui::Sprite> _coinpouchSprite;

    FriendHelperCrew() = default;

    void InitFriend(const std::shared_ptr<Friend>& entry, bool backgroundActive);
    // The placeholder at `index` of the saved crew.
    void InitDummyFriend(size_t index, bool backgroundActive);
    // The collect button's message.
    void CollectReward();
    int32_t PayoutAndReturnReward();
    void Refresh();

    const std::shared_ptr<Friend>& shownFriend() const { return _shown._friend; }
    bool isDummyFriend() const { return _shown._isDummyFriend; }

protected:
    ENGINE_REFERENCES(FriendHelperCrew, _collectButton, _collectButtonLabel, _progress, _friendName, _friendPicture,
                      _friendBackground, _pokeHelper, _coinpouchSprite);
    void OnDestroy() override;

private:
    void Forget();
    void SetBackground(bool backgroundActive);
    void SetPicture(const std::shared_ptr<engine::Texture>& picture);
    void ShowProgress(int32_t runs);
    void ShowCollectButton();
    void SpawnCollectText(int32_t amount);
    void OnFriendUpdatedHandler();

    // The friend or placeholder it shows; a copy starts with none of it.
    struct Shown {
        std::shared_ptr<Friend> _friend;
        std::optional<size_t> _dummyFriend;
        bool _isDummyFriend = false;
        bool _hasAddedFriendUpdateHandler = false;
        std::string _pouchSprite; // the template's, put back once logged in
    };
    engine::FreshInCopies<Shown> _shown;
    engine::Subscription _friendUpdated;
};
