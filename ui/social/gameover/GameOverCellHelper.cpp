/*
 * Fills one reusable cell of the friends strip in one of four roles. Each Init method first calls
 * ResetCell, which drops the old subscription and role, then sets its own flags, texts and
 * colours. The three person roles end in UpdateCellPicture, which picks the image from those
 * flags; for the player and a friend it also runs again when their data changes.
 */
#include "ui/social/gameover/GameOverCellHelper.h"

#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "social/SocialManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"

#include <string>

namespace {

using Localization::Localized;

using refparts::SetActive;

// An unset label is skipped, so a template may lack one without stopping the rest of the filling.
void Write(const engine::Ref<engine::ui::Label>& label, const std::string& text, const engine::Color& color) {
    if (engine::ui::Label* l = label.get()) {
        l->SetText(text);
        l->SetColor(color);
    }
}

void Tint(const engine::Ref<engine::ui::Sprite>& sprite, const engine::Color& color) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetColor(color);
}

} // namespace

ENGINE_REMAP_REFERENCES(GameOverCellHelper, engine::Behaviour)

void GameOverCellHelper::OnDestroy() {
    RemoveDelegatesIfNecessary();
}

void GameOverCellHelper::RemoveDelegatesIfNecessary() {
    // Letting go of the subscription ends the callback; a cell follows at most one source at a
    // time.
    _subscription.reset();
}

// Brings back the normal container, which InitAddFriends hides. Colours, names and the picture are
// not cleared here, so each person role must set them itself.
void GameOverCellHelper::ResetCell() {
    RemoveDelegatesIfNecessary();
    if (engine::ui::Label* label = _addFriendsLabel.get()) label->SetText(Localized("GAMEOVER_ADD_FRIENDS"));
    _shown._isLocalUser = false;
    _shown._isDummy = false;
    _shown._initialized = false;
    _shown._friend.reset();
    _shown._onAddFriendsClickedAction = nullptr;
    SetActive(_normalFriendContainer, true);
    SetActive(_addFriendsContainer, false);
}

void GameOverCellHelper::InitLocalUser(int32_t ranking, bool isPlayerRanked) {
    ResetCell();
    // Must come after ResetCell, which clears the flag, and before UpdateCellPicture, which reads
    // it to choose the player's own image.
    _shown._isLocalUser = true;
    const UI::ColorData& colors = UI::ColorData::instance();
    Tint(_cellBackground, colors.midnight);
    SocialManager* social = SocialManager::existing();
    Write(_friendName, social ? social->localDisplayName() : std::string(), colors.white);
    Write(_friendScore, std::to_string(PlayerSave::highScore()), colors.white);
    if (engine::ui::Label* rank = _rankNumber.get()) rank->SetText(std::to_string(ranking));
    // An unranked player still gets the number written, but both the number and its background are
    // hidden.
    SetActive(_rankBackground, isPlayerRanked);
    SetActive(_rankNumber, isPlayerRanked);
    UpdateCellPicture();
    // Without a social manager the name is empty, the placeholder picture shows and there is
    // nothing to follow.
    if (social) {
        _subscription =
            social->localUserUpdated.Subscribe(refparts::WhileAlive<&GameOverCellHelper::UpdateCellPicture>(*this));
    }
    _shown._initialized = true;
}

// A null entry is accepted: it gives an empty name, score 0 and the placeholder picture, with no
// subscription. The rank shows regardless.
void GameOverCellHelper::InitFriend(const std::shared_ptr<Friend>& entry, int32_t ranking) {
    ResetCell();
    _shown._friend = entry;
    const UI::ColorData& colors = UI::ColorData::instance();
    Tint(_cellBackground, colors.pigeon);
    Write(_friendName, entry ? entry->name().value_or(std::string()) : std::string(), colors.ocean);
    Write(_friendScore, std::to_string(entry ? entry->score : 0), colors.midnight);
    if (engine::ui::Label* rank = _rankNumber.get()) rank->SetText(std::to_string(ranking));
    SetActive(_rankBackground, true);
    SetActive(_rankNumber, true);
    UpdateCellPicture();
    if (entry) {
        _subscription = entry->updated.Subscribe(refparts::WhileAlive<&GameOverCellHelper::UpdateCellPicture>(*this));
    }
    _shown._initialized = true;
}

void GameOverCellHelper::InitDummy(const LeaderboardDummyData::LeaderboardDummy& dummy) {
    ResetCell();
    _shown._isDummy = true;
    const UI::ColorData& colors = UI::ColorData::instance();
    Tint(_cellBackground, colors.pigeon);
    // The placeholder's name is a localization key, unlike a friend's name, which is shown as it
    // is.
    Write(_friendName, Localized(dummy.name), colors.ocean);
    Write(_friendScore, DUMMY_SCORE_PLACEHOLDER, colors.midnight);
    SetActive(_rankBackground, false);
    SetActive(_rankNumber, false);
    UpdateCellPicture();
    _shown._initialized = true;
}

void GameOverCellHelper::InitAddFriends(std::function<void()> onClickAction) {
    ResetCell();
    SetActive(_normalFriendContainer, false);
    SetActive(_addFriendsContainer, true);
    // Stored after ResetCell, which would otherwise clear it.
    _shown._onAddFriendsClickedAction = std::move(onClickAction);
}

void GameOverCellHelper::OnAddFriendsClicked() {
    if (_shown._onAddFriendsClickedAction) _shown._onAddFriendsClickedAction();
}

void GameOverCellHelper::UpdateCellPicture() {
    std::shared_ptr<engine::Texture2D> picture;
    if (_shown._isLocalUser) {
        if (const SocialManager* social = SocialManager::existing()) picture = social->localUserImage();
    } else if (!_shown._isDummy && _shown._friend) {
        picture = _shown._friend->image();
    }
    if (!picture) {
        ShowDummyPicture(true);
        return;
    }
    if (engine::ui::TextureWidget* widget = _friendPicture.get()) {
        // The texture and shader are set before the widget is shown, so it does not appear with
        // the previous owner's image.
        widget->SetMainTexture(picture);
        widget->SetShaderName(kPictureShader);
    }
    ShowDummyPicture(false);
}

void GameOverCellHelper::ShowDummyPicture(bool showDummy) {
    SetActive(_friendPicture, !showDummy);
    SetActive(_dummyImage, showDummy);
    SetActive(_dummyBackground, showDummy);
}
