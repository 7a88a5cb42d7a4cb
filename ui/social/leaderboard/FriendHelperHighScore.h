#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "social/records/Friend.h"
#include "tournament/LeaderboardDummyData.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/social/leaderboard/LeaderboardCell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZurEra {
class IManager;
}
class IRank;

// One leaderboard row: rank, name, score and picture of the player, a friend or a
// placeholder, with the tournament medal (and the flag of the country it was won in
// when that is not this tournament's). The list reuses rows: each filling drops what
// the previous one followed.
class FriendHelperHighScore : public engine::Behaviour {
public:
    static constexpr int32_t SCORE_SPACING = 10;
    static constexpr engine::Color32 kLocalUserColor{11, 43, 83, 204};
    static constexpr engine::Color32 kClearColor{184, 215, 237, 127};
    static constexpr engine::Color32 kDarkColor{120, 170, 206, 127};
    static constexpr const char* kPictureShader = "Unlit/Transparent Colored Cutout";

    // ---- template values
    engine::Ref<engine::ui::Label> _friendRank;
    engine::Ref<engine::ui::Sprite> _unrankedBulletPoint;
    engine::Ref<engine::ui::Label> _friendName;
    engine::Ref<engine::ui::Label> _friendScore;
    engine::Ref<engine::ui::TextureWidget> _friendPicture;
    engine::Ref<engine::ui::Sprite> _friendBackground;
    engine::Ref<engine::ui::Sprite> _medal;
    engine::Ref<engine::ui::Sprite> _shadow;
    engine::Ref<engine::ui::Sprite> _flag;
    std::shared_ptr<engine::Texture> _dummyImage;

    FriendHelperHighScore() = default;

    void InitLocalUser(int32_t ranking, bool backgroundActive, bool isPlayerRanked);
    void InitFriend(const std::shared_ptr<Friend>& entry, int32_t ranking, bool backgroundActive);
    void InitDummy(const LeaderboardDummyData::LeaderboardDummy& dummy, int32_t ranking, bool backgroundActive);
    void Refresh();
    void ResizeNameIfNeeded();
    bool isLocalUser() const { return _shown._isLocalUser; }
    bool isDummy() const { return _shown._isDummy; }
    const std::shared_ptr<Friend>& shownFriend() const { return _shown._friend; }
    static std::string MedalSpriteName(int32_t rank);

protected:
    ENGINE_REFERENCES(FriendHelperHighScore, _friendRank, _friendName, _friendScore, _unrankedBulletPoint,
                      _friendBackground, _medal, _shadow, _flag, _friendPicture);
    void OnDestroy() override;

private:
    void Forget();
    void SetPicture(const std::shared_ptr<engine::Texture>& picture);
    // A friend's or a placeholder's row: the list's shade, its rank, name and score
    // in the list's colours, the rank in place of the bullet.
    void WriteOthersRow(int32_t ranking, bool backgroundActive, std::string name, int32_t score);
    void InitializeMedal();
    void SetTemporaryMedal(int32_t rank);
    void SetMedalForRank(const IRank& rankData, ZurEra::IManager& manager);
    void HideMedal();
    void OnFriendUpdatedHandler();
    void OnLocalUserUpdated();

    // The friend or placeholder it shows; a copy starts with none of it.
    struct Showing {
        bool _isLocalUser = false;
        bool _isDummy = false;
        std::shared_ptr<Friend> _friend;
        bool _initialized = false;
    };
    engine::FreshInCopies<Showing> _shown;
    engine::Subscription _subscription;
};

// The header row's behaviour.
class LeaderboardHeaderHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _label;
    engine::Ref<engine::ui::Sprite> _background;

    LeaderboardHeaderHelper() = default;
    LeaderboardHeaderHelper(const LeaderboardHeaderHelper& other) = default;
    void Setup(const std::string& text, const engine::Color& backgroundColor);

protected:
    ENGINE_REFERENCES(LeaderboardHeaderHelper, _label, _background);
};

// What the list keeps of each row it made.
struct LeaderboardCellReferences {
    engine::Ref<FriendHelperHighScore> friendHelper;
    engine::Ref<LeaderboardHeaderHelper> headerHelper;
};

// The leaderboard's rows to the recycling list. Template kinds per owner: the
// leaderboard screen shares one kind between friends and placeholders, the game-over
// tab gives each cell type its own.
class LeaderboardListAdapter : public UI::TScrollView::AbstractListAdapter {
public:
    enum class Kinds { Screen, GameOverTab };
    struct Templates {
        engine::Ref<engine::GameObject> friendRow, spaceRow, headerRow;
    };

    LeaderboardListAdapter(std::vector<LeaderboardCell>& content, Templates templates, Kinds kinds,
                           std::function<void(engine::Transform&)> adjustOverlay);

    int32_t GetDataEntryCount() override { return static_cast<int32_t>(_content.size()); }
    int32_t GetModelType(int32_t index) override;
    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t dataIndex, bool isMeasurePass) override;

private:
    std::vector<LeaderboardCell>& _content;
    Templates _templates;
    Kinds _kinds;
    std::function<void(engine::Transform&)> _adjustOverlay;
};

// The row templates the leaderboard lists share: friend (also player and
// placeholder), space and header rows, each with its drag-to-scroll component.
struct LeaderboardTemplates {
    static constexpr int32_t kRowWidth = 260;
    static engine::GameObject* FriendRow();
    static engine::GameObject* SpaceRow();
    static engine::GameObject* HeaderRow();
};
