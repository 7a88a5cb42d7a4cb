/*
 * Fills one reusable leaderboard row for the player, a friend or a placeholder, and feeds such
 * rows to the recycling list. The adapter maps an index to a template kind, builds a row from a
 * prefab when the list hands it none, then binds the cell through one of the row's Init methods.
 * Each Init drops the previous content, writes the texts and picture, settles medal and flag, and
 * only then fits the name, because the fit depends on which of those are shown. Friend and player
 * rows end by subscribing to updates, which afterwards touch only the picture.
 */
#include "ui/social/leaderboard/FriendHelperHighScore.h"

#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "social/SocialManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "tournament/IManager.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/countries/CountryData.h"
#include "tournament/records/Rank.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/AdapterRows.h"
#include "ui/social/leaderboard/RowNameFit.h"

#include <cmath>
#include <strings.h>
#include <utility>

namespace {

using Localization::Localized;

using refparts::SetActive;

// Taken by value: a row bound while the list scrolls hands its texts on without copying them again.
void Write(const engine::Ref<engine::ui::Label>& label, std::string text, const engine::Color* color = nullptr) {
    engine::ui::Label* l = label.get();
    if (!l) return;
    l->SetText(std::move(text));
    // Without a colour the label keeps the one it already has.
    if (color) l->SetColor(*color);
}

} // namespace

ENGINE_REMAP_REFERENCES(FriendHelperHighScore, engine::Behaviour)

void FriendHelperHighScore::OnDestroy() {
    _subscription.reset();
}

// Each Init method calls this before marking its own content, so at most one of _isLocalUser,
// _isDummy and _friend is set after a binding. The widgets keep their old values until Init
// overwrites them.
void FriendHelperHighScore::Forget() {
    // The list reuses rows: what the previous content followed goes.
    _subscription.reset();
    _shown._isLocalUser = false;
    _shown._isDummy = false;
    _shown._friend.reset();
}

void FriendHelperHighScore::SetPicture(const std::shared_ptr<engine::Texture>& picture) {
    engine::ui::TextureWidget* widget = _friendPicture.get();
    if (!widget) return;
    // A null picture falls back to _dummyImage, so a reused row does not go on showing the
    // previous person.
    widget->SetMainTexture(picture ? picture : _dummyImage);
    // Set once: the name is longer than a string holds in place, and rows are rebound all through a scroll.
    if (widget->shaderName() != kPictureShader) widget->SetShaderName(kPictureShader);
}

// Name and picture come from the social manager and the score from the save, not from the cell.
// Without a social manager the name is empty, the placeholder image shows and nothing is
// subscribed.
void FriendHelperHighScore::InitLocalUser(int32_t ranking, bool backgroundActive, bool isPlayerRanked) {
    (void)backgroundActive;
    Forget();
    // Must be set before InitializeMedal, which picks the player's branch by this flag.
    _shown._isLocalUser = true;
    const engine::Color white = UI::ColorData::instance().white;
    if (engine::ui::Sprite* background = _friendBackground.get()) background->SetColor(kLocalUserColor);
    Write(_friendRank, std::to_string(ranking), &white);
    SocialManager* social = SocialManager::existing();
    Write(_friendName, social ? social->localDisplayName() : std::string(), &white);
    Write(_friendScore, std::to_string(PlayerSave::highScore()), &white);
    if (engine::ui::Sprite* bullet = _unrankedBulletPoint.get()) bullet->SetColor(white);
    // Bullet and rank number exclude each other: the number is written above even for an unranked
    // player, but stays hidden.
    SetActive(_unrankedBulletPoint, !isPlayerRanked);
    SetActive(_friendRank, isPlayerRanked);
    SetPicture(social ? social->localUserImage() : nullptr);
    InitializeMedal();
    ResizeNameIfNeeded();
    if (social) {
        _subscription =
            social->localUserUpdated.Subscribe(refparts::WhileAlive<&FriendHelperHighScore::OnLocalUserUpdated>(*this));
    }
    _shown._initialized = true;
}

void FriendHelperHighScore::WriteOthersRow(int32_t ranking, bool backgroundActive, std::string name, int32_t score) {
    if (engine::ui::Sprite* background = _friendBackground.get())
        background->SetColor(backgroundActive ? kDarkColor : kClearColor);
    Write(_friendRank, std::to_string(ranking));
    const engine::Color midnight = UI::ColorData::instance().midnight;
    Write(_friendName, std::move(name), &midnight);
    Write(_friendScore, std::to_string(score), &midnight);
    // Friends and placeholders always show their number, so this undoes the bullet an unranked
    // binding would have left on the row.
    SetActive(_unrankedBulletPoint, false);
    SetActive(_friendRank, true);
}

// A null entry still gives a complete row: empty name, score 0, placeholder image, no medal and no
// subscription.
void FriendHelperHighScore::InitFriend(const std::shared_ptr<Friend>& entry, int32_t ranking, bool backgroundActive) {
    Forget();
    _shown._friend = entry;
    WriteOthersRow(ranking, backgroundActive, entry ? entry->name().value_or(std::string()) : std::string(),
                   entry ? entry->score : 0);
    SetPicture(entry ? entry->image() : nullptr);
    InitializeMedal();
    ResizeNameIfNeeded();
    if (entry) {
        _subscription =
            entry->updated.Subscribe(refparts::WhileAlive<&FriendHelperHighScore::OnFriendUpdatedHandler>(*this));
    }
    _shown._initialized = true;
}

void FriendHelperHighScore::InitDummy(const LeaderboardDummyData::LeaderboardDummy& dummy, int32_t ranking,
                                      bool backgroundActive) {
    Forget();
    _shown._isDummy = true;
    WriteOthersRow(ranking, backgroundActive, Localized(dummy.name), dummy.score);
    SetPicture(nullptr);
    // A placeholder has no tournament rank to look up, so the medal is hidden outright, still
    // ahead of the name fit.
    HideMedal();
    ResizeNameIfNeeded();
    _shown._initialized = true;
}

void FriendHelperHighScore::Refresh() {
    OnFriendUpdatedHandler();
}

void FriendHelperHighScore::OnFriendUpdatedHandler() {
    // A friend whose image has not arrived keeps the picture already shown. On player and
    // placeholder rows _friend is null, so a refresh changes nothing there.
    if (_shown._friend && _shown._friend->image()) SetPicture(_shown._friend->image());
}

void FriendHelperHighScore::OnLocalUserUpdated() {
    const SocialManager* social = SocialManager::existing();
    if (social && social->localUserImage()) SetPicture(social->localUserImage());
}

// Reads _isLocalUser and _friend, so it must run after the Init method has set them. Every path
// either sets a medal or hides it, which keeps a reused row from showing someone else's.
void FriendHelperHighScore::InitializeMedal() {
    ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    const ITournament* tournament = manager ? manager->tournament() : nullptr;
    if (!tournament) {
        HideMedal();
        return;
    }
    if (_shown._isLocalUser) {
        const bool showResults = ZurEra::ZurEraRewardHelper::ShouldShowResults();
        // Once the tournament is finished with a result, the player's medal follows from the
        // score. While ShouldShowResults holds, neither this branch nor the next applies and the
        // medal stays hidden.
        if (tournament->isFinished() && tournament->hasResult() && !showResults) {
            SetTemporaryMedal(tournament->GetRankForScore(manager->score()));
            return;
        }
        const IRank* rank = manager->rank();
        // Ranks 0 to 3 have a medal and -1 is excluded: rank 0 gives diamond, 3 gives bronze, 4
        // falls through to hiding.
        if (!showResults && rank && rank->GetRank() <= 3 && rank->GetRank() != -1) {
            SetMedalForRank(*rank, *manager);
            return;
        }
        HideMedal();
        return;
    }
    // A friend's rank is found by Facebook profile id, so one without a profile gets no medal.
    if (_shown._friend && _shown._friend->fbProfile) {
        const IRank* rank = manager->GetPlayerRank(_shown._friend->fbProfile->id);
        if (rank && rank->GetRank() <= 3 && rank->GetRank() != -1) {
            SetMedalForRank(*rank, *manager);
            return;
        }
    }
    HideMedal();
}

// An empty name means no medal for that rank; both medal setters test for it before showing the
// sprite.
std::string FriendHelperHighScore::MedalSpriteName(int32_t rank) {
    switch (rank) {
    case 0:
        return "icon_diamond_medal";
    case 1:
        return "icon_gold_medal";
    case 2:
        return "icon_silver_medal";
    case 3:
        return "icon_bronze_medal";
    default:
        return {};
    }
}

void FriendHelperHighScore::HideMedal() {
    SetActive(_flag, false);
    SetActive(_shadow, false);
    SetActive(_medal, false);
}

void FriendHelperHighScore::SetTemporaryMedal(int32_t rank) {
    // Only a bare rank number is known here, with no country, so flag and shadow go.
    SetActive(_flag, false);
    SetActive(_shadow, false);
    const std::string sprite = MedalSpriteName(rank);
    if (engine::ui::Sprite* medal = _medal.get(); medal && !sprite.empty()) medal->SetSpriteName(sprite);
    SetActive(_medal, !sprite.empty());
}

void FriendHelperHighScore::SetMedalForRank(const IRank& rankData, ZurEra::IManager& manager) {
    const int32_t rank = rankData.GetRank();
    const std::string sprite = MedalSpriteName(rank);
    if (sprite.empty()) {
        HideMedal();
        return;
    }
    const Country* country = CountryData::GetCountryForID(rankData.GetCountry());
    if (country && !country->flag.empty()) {
        if (engine::ui::Sprite* flag = _flag.get()) flag->SetSpriteName(country->flag);
        const ITournament* tournament = manager.tournament();
        // Case is ignored, so "de" and "DE" count as the same country and hide the flag. Without a
        // tournament there is nothing to differ from, and it is hidden too.
        const bool other =
            tournament && ::strcasecmp(rankData.GetCountry().c_str(), tournament->country().c_str()) != 0;
        SetActive(_flag, other);
        SetActive(_shadow, other);
    }
    if (engine::ui::Sprite* medal = _medal.get()) medal->SetSpriteName(sprite);
    SetActive(_medal, true);
}

// Adds up the right edge of the name and the icons shown with it. With the name at x 40 and 100
// wide, a shown medal of 20 and a hidden flag, the edge is 160. Call it again whenever text, medal
// or flag changes.
void FriendHelperHighScore::ResizeNameIfNeeded() {
    engine::ui::Label* name = _friendName.get();
    engine::ui::Label* score = _friendScore.get();
    if (!name || !score) return;
    float right = name->transform()->localPosition().x + static_cast<float>(name->width());
    if (refparts::IsShown(_medal)) right += static_cast<float>(_medal->width());
    if (refparts::IsShown(_flag)) right += static_cast<float>(_flag->width());
    RowNameFit::FitBeforeScore(*name, *score, right, SCORE_SPACING);
}

// ---- the header

ENGINE_REMAP_REFERENCES(LeaderboardHeaderHelper, engine::Behaviour)

void LeaderboardHeaderHelper::Setup(const std::string& text, const engine::Color& backgroundColor) {
    if (engine::ui::Label* label = _label.get()) label->SetText(text);
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(backgroundColor);
}

// ---- the adapter

LeaderboardListAdapter::LeaderboardListAdapter(std::vector<LeaderboardCell>& content, Templates templates, Kinds kinds,
                                               std::function<void(engine::Transform&)> adjustOverlay)
    : _content(content), _templates(std::move(templates)), _kinds(kinds), _adjustOverlay(std::move(adjustOverlay)) {}

// On the tab the kind is the enum value itself, so Header is 4; on the screen Header is 3, Space
// is 2, and friends and placeholders share 0. An index outside the content throws from at().
int32_t LeaderboardListAdapter::GetModelType(int32_t index) {
    const LeaderboardCellType type = _content.at(static_cast<size_t>(index)).cellType;
    if (_kinds == Kinds::GameOverTab) return static_cast<int32_t>(type);
    switch (type) {
    case LeaderboardCellType::Player:
        return 1;
    case LeaderboardCellType::Space:
        return 2;
    case LeaderboardCellType::Header:
        return 3;
    default:
        return 0;
    }
}

std::shared_ptr<UI::TScrollView::Container>
LeaderboardListAdapter::GetContainer(std::shared_ptr<UI::TScrollView::Container> container, int32_t dataIndex,
                                     bool isMeasurePass) {
    // Taken by non-const reference because binding stores OnUpdateCell in the cell itself.
    LeaderboardCell& cell = _content.at(static_cast<size_t>(dataIndex));
    const bool known = cell.cellType == LeaderboardCellType::Friend || cell.cellType == LeaderboardCellType::Player ||
                       cell.cellType == LeaderboardCellType::DummyFriend ||
                       cell.cellType == LeaderboardCellType::Space || cell.cellType == LeaderboardCellType::Header;
    // An unknown type, such as Facebook, is logged but still gets a container from the friend
    // template, with nothing bound to it.
    if (!known) UI::TScrollView::LogUnknownRowKind(cell.cellType);
    // No container means there is no row to reuse. Component references are looked up once here
    // and kept with the container, so later bindings skip the search.
    if (!container) {
        const engine::GameObject* prefab = _templates.friendRow.get();
        if (cell.cellType == LeaderboardCellType::Space) prefab = _templates.spaceRow.get();
        if (cell.cellType == LeaderboardCellType::Header) prefab = _templates.headerRow.get();
        container = UI::TScrollView::NewRowView(prefab, [](engine::GameObject& instance) {
            return LeaderboardCellReferences{instance.GetComponent<FriendHelperHighScore>(),
                                             instance.GetComponent<LeaderboardHeaderHelper>()};
        });
        if (!container) return nullptr;
    }
    engine::GameObject* instance = container->prefabInstance.get();
    // A measuring pass asks for every row's size, which the drag lock does not change:
    // the lock waits for the row's binding to be shown.
    if (isMeasurePass) return container;
    UI::TScrollView::LockRowDrag(instance, cell.lockList);
    if (cell.adjustOverlay && _adjustOverlay && instance) _adjustOverlay(*instance->transform());
    // The pointer form of any_cast yields null on a type mismatch instead of throwing; such a
    // container is returned unbound.
    const auto* references = std::any_cast<LeaderboardCellReferences>(&container->controlComponent);
    if (!references) return container;
    FriendHelperHighScore* row = references->friendHelper.get();
    switch (cell.cellType) {
    case LeaderboardCellType::Friend:
        if (row) {
            row->InitFriend(cell.friendEntry, cell.rank, cell.useDarkColor);
            // Lets the cell's owner refresh the widget through UpdateCell. If the row has since
            // been bound to another friend, Refresh works from the friend it shows now.
            cell.OnUpdateCell = refparts::WhileAlive<&FriendHelperHighScore::Refresh>(*row);
        }
        break;
    case LeaderboardCellType::Player:
        if (row) {
            row->InitLocalUser(cell.rank, cell.useDarkColor, cell.isPlayerRanked);
            cell.OnUpdateCell = refparts::WhileAlive<&FriendHelperHighScore::Refresh>(*row);
        }
        break;
    case LeaderboardCellType::DummyFriend:
        if (row) row->InitDummy(cell.dummyFriend, cell.rank, cell.useDarkColor);
        break;
    case LeaderboardCellType::Header:
        if (LeaderboardHeaderHelper* header = references->headerHelper.get())
            header->Setup(cell.headerText, cell.headerColor);
        break;
    // Space rows have no content to bind.
    default:
        break;
    }
    return container;
}
