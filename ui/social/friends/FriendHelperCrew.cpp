/*
 * Fills and runs one row of the coin-collect list, for a real friend or a saved placeholder.
 * InitFriend and InitDummyFriend drop the earlier subscription, record in _shown whom the row
 * stands for, and show either the progress bar or the collect button. CollectReward chooses its
 * path from _shown, pays through PayoutAndReturnReward and brings the bar back. The poke helper
 * keeps its own reference to the friend it was offered for. A friend's updates reach
 * OnFriendUpdatedHandler, which renews picture and name but not the progress.
 */
#include "ui/social/friends/FriendHelperCrew.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/math/Random.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "localization/Strings.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/Stat.h"
#include "progression/stats/StatTools.h"
#include "social/SocialManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"

#include <algorithm>
#include <exception>
#include <string>

namespace {

using Localization::Localized;

using refparts::SetActive;

// "{0} of {1}" in the player's language (blank for a missing text, as every label);
// a translation with a broken placeholder still shows the count.
std::string ProgressText(int32_t runs, int32_t needed) {
    try {
        return Tessal::Common::Extensions::StringExtensions::Format(Localized("ZURERA_COLLECT_PROGRESS"), runs, needed);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ZURERA_COLLECT_PROGRESS: ") + e.what());
    }
    // With 7 runs this reads "7/25".
    return std::to_string(runs) + "/" + std::to_string(needed);
}

bool AnyNetworkLoggedIn(const SocialManager* social) {
    return social && (social->facebookIsLoggedIn() || social->gamecenterIsLoggedIn());
}

// The result points into the saved list, so a write through it changes the save data. It is null
// without an index or with one past the end. Rows keep the index and look the record up each time,
// because a pointer would not survive a resize of the list.
CollectCoinsDummy* SavedDummy(std::optional<size_t> index) {
    std::vector<CollectCoinsDummy>& crew = UserSave::collectCoinsDummyData();
    return index && *index < crew.size() ? &crew[*index] : nullptr;
}

} // namespace

// ---- progress

ENGINE_REMAP_REFERENCES(FriendProgressHelper, engine::Behaviour)

engine::Vector3 FriendProgressHelper::GetCoinPouchGlobalPosition() const {
    const engine::ui::Sprite* pouch = coinPouch.get();
    // Without a pouch sprite the helper's own position stands in, so the collect text still has a
    // place to appear.
    return pouch ? pouch->transform()->position() : transform()->position();
}

// ---- poke

ENGINE_REMAP_REFERENCES(FriendCrewPokeHelper, engine::Behaviour)

void FriendCrewPokeHelper::ActivatePoke(const std::shared_ptr<Friend>& entry) {
    // The friend is stored before the collider and button come on, so a tap finds someone to poke.
    _offered._friend = entry;
    if (engine::ui::BoxCollider* collider = _pokeCollider.get()) collider->SetEnabled(true);
    if (engine::GameObject* button = _pokeButtonContainer.get()) button->SetActive(true);
}

void FriendCrewPokeHelper::DeactivatePoke() {
    if (engine::ui::BoxCollider* collider = _pokeCollider.get()) collider->SetEnabled(false);
    if (engine::GameObject* button = _pokeButtonContainer.get()) button->SetActive(false);
}

bool FriendCrewPokeHelper::active() const {
    const engine::GameObject* button = _pokeButtonContainer.get();
    return button && button->activeSelf();
}

void FriendCrewPokeHelper::OnClick() {
    // Hiding the button first and moving the friend out make each offer good for one poke: a
    // second call finds a null pointer and returns.
    DeactivatePoke();
    // A row reused since the poke was offered keeps no friend to poke.
    std::shared_ptr<Friend> entry = std::move(_offered._friend);
    if (!entry) return;
    StatTools::IncrementValue(Stat::PokeFriend);
    if (SocialManager* social = SocialManager::existing()) social->Poke(*entry);
}

// ---- the row

ENGINE_REMAP_REFERENCES(FriendHelperCrew, engine::Behaviour)

void FriendHelperCrew::OnDestroy() {
    // This is only reported; Forget drops the subscription either way.
    if (_shown._hasAddedFriendUpdateHandler && !_shown._friend)
        engine::Debug::LogError(
            "FriendHelperCrew.OnDestroy called but _friend is not set and we have a handler to remove");
    Forget();
}

// The flag must change together with the subscription, since OnDestroy relies on it for its check.
void FriendHelperCrew::Forget() {
    _friendUpdated.reset();
    _shown._hasAddedFriendUpdateHandler = false;
}

void FriendHelperCrew::SetBackground(bool backgroundActive) {
    // Both colours have alpha 127: the clear one is a lighter blue, not a transparent one.
    if (engine::ui::Sprite* background = _friendBackground.get())
        background->SetColor(backgroundActive ? CELL_BACKGROUND_COLOR_DARK : CELL_BACKGROUND_COLOR_CLEAR);
}

void FriendHelperCrew::SetPicture(const std::shared_ptr<engine::Texture>& picture) {
    if (engine::ui::TextureWidget* widget = _friendPicture.get()) {
        widget->SetMainTexture(picture);
        widget->SetShaderName(kPictureShader);
    }
}

void FriendHelperCrew::ShowProgress(int32_t runs) {
    // Bar and button exclude each other; a reused row may still show the other one, so both are
    // set each time.
    SetActive(_progress, true);
    SetActive(_collectButton, false);
    FriendProgressHelper* progress = _progress.get();
    if (!progress) return;
    if (engine::ui::Label* label = progress->label.get()) label->SetText(ProgressText(runs, RUNS_TO_COLLECT));
    if (engine::ui::ProgressBar* bar = progress->slider.get())
        bar->SetValue(static_cast<float>(runs) / static_cast<float>(RUNS_TO_COLLECT));
}

void FriendHelperCrew::ShowCollectButton() {
    SetActive(_progress, false);
    SetActive(_collectButton, true);
    if (engine::ui::Label* label = _collectButtonLabel.get()) label->SetText(Localized("ZURERA_COLLECT_BUTTON_TITLE"));
    if (engine::GameObject* button = _collectButton.get()) button->transform()->SetLocalPosition(COLLECT_POSITION);
}

void FriendHelperCrew::InitFriend(const std::shared_ptr<Friend>& entry, bool backgroundActive) {
    Forget();
    SocialManager* social = SocialManager::existing();
    if (engine::ui::Sprite* pouch = _coinpouchSprite.get()) {
        // The template's sprite name is noted before the lock can replace it. It is taken only
        // once, since on a later filling the sprite may already be the lock.
        if (_shown._pouchSprite.empty()) _shown._pouchSprite = pouch->spriteName();
        pouch->SetSpriteName(AnyNetworkLoggedIn(social) ? _shown._pouchSprite : std::string(kLockSprite));
    }
    _shown._isDummyFriend = false;
    _shown._dummyFriend.reset();
    _shown._friend = entry;
    SetBackground(backgroundActive);
    const engine::Color midnight = UI::ColorData::instance().midnight;
    if (engine::ui::Label* name = _friendName.get()) {
        name->SetText(entry ? entry->name().value_or(std::string()) : std::string());
        name->SetColor(midnight);
    }
    std::shared_ptr<engine::Texture> picture = entry ? entry->image() : nullptr;
    SetPicture(picture ? picture : _dummyImage);
    if (entry) {
        _friendUpdated =
            entry->updated.Subscribe(refparts::WhileAlive<&FriendHelperCrew::OnFriendUpdatedHandler>(*this));
        _shown._hasAddedFriendUpdateHandler = true;
    }
    FriendCrewPokeHelper* poke = _pokeHelper.get();
    const int32_t runs = entry ? entry->gamesToCashIn() : 0;
    // A full pouch comes before the poke: at 25 runs or more the row offers only the collect
    // button.
    if (runs >= RUNS_TO_COLLECT) {
        ShowCollectButton();
        if (poke) poke->DeactivatePoke();
        return;
    }
    // Counts of 25 and more have left above, so only the lower bound can act here, turning a
    // negative count into 0.
    ShowProgress(std::clamp(runs, 0, RUNS_TO_COLLECT));
    if (entry && entry->shouldBePoked(Tessal::CDateTime::UtcNow())) {
        if (poke) poke->ActivatePoke(entry);
        return;
    }
    // The clock starts at the first sight: the poke is offered a day later.
    if (entry && entry->status.lastPokeTime == DateTime::MinValue() && social) social->SetPokeFirstTime(*entry);
    // Needed even when nothing was offered now, as a reused row may still show the previous
    // friend's poke button.
    if (poke) poke->DeactivatePoke();
}

// Fills the row from the saved record at this index. The earlier friend is released, so
// shownFriend returns null for a placeholder row.
void FriendHelperCrew::InitDummyFriend(size_t index, bool backgroundActive) {
    Forget();
    _shown._friend.reset();
    SocialManager* social = SocialManager::existing();
    if (engine::ui::Sprite* pouch = _coinpouchSprite.get()) {
        if (_shown._pouchSprite.empty()) _shown._pouchSprite = pouch->spriteName();
        // Placeholders unlock the pouch picture with a Facebook login only, whereas InitFriend
        // accepts Game Center too.
        pouch->SetSpriteName(social && social->facebookIsLoggedIn() ? _shown._pouchSprite : std::string(kLockSprite));
    }
    _shown._isDummyFriend = true;
    _shown._dummyFriend = index;
    SetBackground(backgroundActive);
    CollectCoinsDummy* dummy = SavedDummy(_shown._dummyFriend);
    // The replacement key is written into the saved record, so the next filling finds a mapped
    // name and keeps it instead of drawing another.
    if (dummy && !Strings::IsMapped(dummy->name)) {
        // A name key the language lacks (an old save, say): one of the nine.
        dummy->name = "DUMMY_FRIEND_NAME_" + std::to_string(engine::Random::Range(1, 10));
    }
    if (engine::ui::Label* name = _friendName.get()) {
        name->SetText(dummy ? Localized(dummy->name) : std::string());
        name->SetColor(UI::ColorData::instance().midnight);
    }
    SetPicture(_dummyFriendImage);
    // An uncollected placeholder offers its pouch at once, with no runs needed. A collected one
    // shows its saved count: 30 becomes 5, while 25 stays and fills the bar. A missing record also
    // gets the button, but CollectReward pays nothing for it.
    if (dummy && dummy->hasBeenCollected) {
        // Saved before the count wrapped: shown (and kept) within one pouch.
        if (dummy->fakeProgress >= RUNS_TO_COLLECT + 1) dummy->fakeProgress -= RUNS_TO_COLLECT;
        ShowProgress(dummy->fakeProgress);
    } else {
        ShowCollectButton();
    }
    if (FriendCrewPokeHelper* poke = _pokeHelper.get()) poke->DeactivatePoke();
}

// The amount is drawn once and returned, so the text the caller spawns matches the coins added.
// CollectReward calls SaveManager::Save after it on both paths.
int32_t FriendHelperCrew::PayoutAndReturnReward() {
    const int32_t amount = engine::Random::Range(REWARD_MIN, REWARD_MAX);
    InventorySave::IncreaseCoins(amount, "FriendReward");
    StatTools::AddValue(Stat::CoinsFriends, amount);
    if (OnFriendCoinsReceived.HasSubscribers()) OnFriendCoinsReceived.Invoke(amount);
    return amount;
}

void FriendHelperCrew::SpawnCollectText(int32_t amount) {
    if (UIScreenController* controller = UIScreenController::Instance()) {
        const FriendProgressHelper* progress = _progress.get();
        controller->SpawnCollectText(progress ? progress->GetCoinPouchGlobalPosition() : transform()->position(),
                                     std::to_string(amount));
    }
}

// Both paths refuse a pouch that is not due before anything is paid or recorded. Only the path for
// real friends advances the mission and logs the analytics event.
void FriendHelperCrew::CollectReward() {
    if (_shown._isDummyFriend) {
        CollectCoinsDummy* dummy = SavedDummy(_shown._dummyFriend);
        // Collected once only, even by a second tap before the list rebuilds.
        if (!dummy || dummy->hasBeenCollected) return;
        OnboardingSave::SetHasCollectedFromFriends(true);
        const int32_t amount = PayoutAndReturnReward();
        // The bar restarts at 0 of 25 here; the saved fakeProgress appears when the row is next
        // filled.
        ShowProgress(0);
        SpawnCollectText(amount);
        // Has to be set before the save below, so that the stored record already counts as
        // collected.
        dummy->hasBeenCollected = true;
        SaveManager::Save();
        return;
    }
    if (!_shown._friend) {
        engine::Debug::LogError("FriendHelperCrew.CollectReward called for non-dummy friend, but _friend is not set");
        return;
    }
    // A pouch opens only at 25 runs: a second tap before the row refreshes pays nothing.
    if (_shown._friend->gamesToCashIn() < RUNS_TO_COLLECT) return;
    OnboardingSave::SetHasCollectedFromFriends(true);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::CollectCoinPouch, 1, -1);
    if (SocialManager* social = SocialManager::existing()) social->CollectFriendReward(*_shown._friend);
    const int32_t amount = PayoutAndReturnReward();
    // The count is read again after CollectFriendReward, so the bar shows what that call left and
    // not the value tested above.
    ShowProgress(_shown._friend->gamesToCashIn());
    SpawnCollectText(amount);
    SaveManager::Save();
    Flurry::LogEvent("Friend reward collect");
}

// Renews picture and name only. The bar, collect button and poke change when InitFriend fills the
// row again, and a row without a friend just logs an error.
void FriendHelperCrew::Refresh() {
    OnFriendUpdatedHandler();
}

void FriendHelperCrew::OnFriendUpdatedHandler() {
    if (!_shown._friend) {
        engine::Debug::LogError("FriendHelperCrew.OnFriendUpdatedHandler called but _friend is not set");
        return;
    }
    if (std::shared_ptr<engine::Texture> picture = _shown._friend->image()) SetPicture(picture);
    const std::string name = _shown._friend->name().value_or(std::string());
    // An empty name likewise leaves the label as it is.
    if (!name.empty())
        if (engine::ui::Label* label = _friendName.get()) {
            label->SetText(name);
            label->SetColor(UI::ColorData::instance().midnight);
        }
}
