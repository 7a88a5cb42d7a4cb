#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "social/records/Friend.h"
#include "tournament/LeaderboardDummyData.h"

#include <cstdint>
#include <functional>
#include <memory>

// One cell of the game-over friends strip: the player, a friend, a placeholder (its
// score "--") or the add-friends button. The strip reuses cells: every filling
// first drops what the previous one followed, so a late picture lands only on the
// cell that still shows its owner.
class GameOverCellHelper : public engine::Behaviour {
public:
    static constexpr const char* DUMMY_SCORE_PLACEHOLDER = "--";
    static constexpr const char* kPictureShader = "Unlit/Transparent Colored Cutout";

    // ---- template values
    engine::Ref<engine::GameObject> _normalFriendContainer, _addFriendsContainer;
    engine::Ref<engine::ui::Sprite> _cellBackground;
    engine::Ref<engine::ui::TextureWidget> _friendPicture;
    engine::Ref<engine::ui::Sprite> _rankBackground;
    engine::Ref<engine::ui::Label> _rankNumber;
    engine::Ref<engine::ui::Label> _friendName, _friendScore;
    engine::Ref<engine::ui::Sprite> _dummyImage, _dummyBackground;
    engine::Ref<engine::ui::Label> _addFriendsLabel;

    GameOverCellHelper() = default;

    void InitLocalUser(int32_t ranking, bool isPlayerRanked);
    void InitFriend(const std::shared_ptr<Friend>& entry, int32_t ranking);
    void InitDummy(const LeaderboardDummyData::LeaderboardDummy& dummy);
    void InitAddFriends(std::function<void()> onClickAction);
    // The add-friends button's handler.
    void OnAddFriendsClicked();

    bool isLocalUser() const { return _shown._isLocalUser; }
    bool isDummy() const { return _shown._isDummy; }
    const std::shared_ptr<Friend>& shownFriend() const { return _shown._friend; }

protected:
    ENGINE_REFERENCES(GameOverCellHelper, _cellBackground, _rankBackground, _dummyImage, _dummyBackground, _rankNumber,
                      _friendName, _friendScore, _addFriendsLabel, _normalFriendContainer, _addFriendsContainer,
                      _friendPicture);
    void OnDestroy() override;

private:
    void ResetCell();
    void UpdateCellPicture();
    void ShowDummyPicture(bool showDummy);
    void RemoveDelegatesIfNecessary();

    // The friend or placeholder it shows; a copy starts with none of it.
    struct Shown {
        bool _isLocalUser = false;
        bool _isDummy = false;
        std::shared_ptr<Friend> _friend;
        bool _initialized = false;
        std::function<void()> _onAddFriendsClickedAction;
    };
    engine::FreshInCopies<Shown> _shown;
    engine::Subscription _subscription;
};
