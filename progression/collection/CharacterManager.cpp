/*
 * Holds the rules for owning characters and outfits, spending tokens on them and deciding which
 * characters are listed. Collecting tokens leads straight into a loop that unlocks the character
 * and then its outfits while the balance lasts, with an event for each unlock. Queries read the
 * saved record, and changes go through the writable accessors of the save facades. Init has to run
 * first, so that the catalogue's outfit lookups can ask this code about ownership and leftover
 * tokens are cleared. The list of available characters is cached in the same static state and
 * rebuilt on request.
 */
#include "progression/collection/CharacterManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "analytics/facade/Flurry.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/OnlineSettingsDates.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/records/Outfits.h"
#include "progression/records/hooks/CatalogueText.h"
#include "progression/records/hooks/OutfitOwnership.h"
#include "startup/records/Globals.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/SaturatingMath.h"
#include "storage/save/facades/UserSave.h"

namespace {

using CharacterId = Characters::CharacterId;
using Model = Characters::Model;
using UnlockType = PurchaseData::UnlockType;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

// The outfit lookups of the catalogue ask the player's collection through this.
class Ownership final : public IOutfitOwnership {
public:
    // The lookups were given a pointer to this object, so it withdraws itself before it is gone.
    ~Ownership() override { OutfitOwnership::Remove(this); }
    bool IsCharacterOwned(CharacterId id) const override { return CharacterManager::IsCharacterOwned(id); }
    bool IsOutfitUnlocked(CharacterId character, int32_t outfitIndex) const override {
        return CharacterManager::IsOutfitUnlocked(character, outfitIndex);
    }
};

struct State {
    Ownership ownership;
    Connection onRefreshed;
    CharacterManager::CharacterList characterList;
};

// A function-local static keeps one State at a fixed address, which the pointer handed to
// OutfitOwnership relies on.
State& state() {
    static State instance;
    return instance;
}

std::string StartKey(const Model& model) {
    return std::string(Characters::ONLINE_SETTINGS_CHARACTER_PREFIX_START) + model.modelName;
}
std::string ExpireKey(const Model& model) {
    return std::string(Characters::ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE) + model.modelName;
}

// Sums are made in 64 bits and cut to the int32_t range here: 3000000000 becomes 2147483647
// instead of wrapping to a negative number.
int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A saved id outside the catalogue (a damaged record) is passed over rather than
// looked up.
const Model* FindModel(CharacterId id) {
    const auto& data = Characters::characterData();
    auto found = data.find(id);
    return found == data.end() ? nullptr : &found->second;
}

// Queries read the saved record as it stands (so do the seen flags, through UserSave):
// reached for writing, it would count as changed and the next save would encode and
// compare it again.
const InventorySave::CloudData& Saved() {
    return InventorySave::cloud();
}

// The event's type is checked before its character, so another kind of event that happens to carry
// this character lends nothing.
bool LentByEvent(CharacterId id) {
    const LiveEvents::IActiveEvent* event = LiveEvents::GetActiveEventManager(OvEventType::None);
    if (!event) return false;
    const OvEventType type = event->GetEventType();
    if (type != OvEventType::ExpiredLimitedCharacter && type != OvEventType::CharacterDay) return false;
    return event->GetCharacterValue() == id;
}

} // namespace

// Unlike FindModel this has no answer for an unknown id, so it is for ids that are known to be in
// the catalogue.
const Characters::Model& CharacterManager::ModelOf(CharacterId id) {
    return Characters::characterData().at(id);
}

void CharacterManager::Init() {
    // Read now, with the rest of start-up: the first to ask may be a run's frame (a
    // mystery box counting the useful tokens).
    Outfits::instance();
    OutfitOwnership::Install(&state().ownership);
    // The flag for the one-time reset is part of the save, so the check is repeated after a data
    // refresh in case the refreshed record does not have it set.
    state().onRefreshed = AppRefresh::hasRefreshed.Subscribe([](RefreshType type) {
        if (type == RefreshType::Data) CheckResetTokensForUnlockedCharacters();
    });
    // Covers the record that is already loaded, for which no refresh may follow.
    CheckResetTokensForUnlockedCharacters();
}

// Older versions kept a token character's tokens after unlocking it; they must not
// carry over to its outfits.
void CharacterManager::CheckResetTokensForUnlockedCharacters() {
    // Without this flag, tokens collected later for an unlocked character's outfits would be wiped
    // at each start.
    if (UserSave::hasResetTokensForUnlockedCharacters()) return;
    auto& tokens = InventorySave::collectedCharacterTokens();
    for (CharacterId id : InventorySave::unlockedCharacters()) {
        auto found = tokens.find(id);
        const Model* model = FindModel(id);
        // The entry is set to zero rather than erased, and characters with another unlock type
        // keep their tokens.
        if (found != tokens.end() && model && model->unlockType == UnlockType::Tokens) found->second = 0;
    }
    UserSave::SetHasResetTokensForUnlockedCharacters(true);
}

bool CharacterManager::IsCharacterOwned(CharacterId id) {
    return IsCharacterOwned(id, ModelOf(id));
}

// Takes the model from callers that already hold it, which saves a second lookup. An always
// unlocked character is owned without being in the saved list.
bool CharacterManager::IsCharacterOwned(CharacterId id, const Characters::Model& model) {
    if (model.unlockType == UnlockType::AlwaysUnlocked) return true;
    const auto& owned = Saved().unlockedCharacters;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool CharacterManager::IsOutfitUnlocked(CharacterId character, int32_t outfitIndex) {
    // Index 0 is the character's standard look and needs no record.
    if (outfitIndex == 0) return true;
    const auto& unlocked = Saved().unlockedOutfits;
    auto found = unlocked.find(character);
    return found != unlocked.end() &&
           std::find(found->second.begin(), found->second.end(), outfitIndex) != found->second.end();
}

int32_t CharacterManager::GetCollectedTokens(CharacterId id) {
    const auto& tokens = Saved().collectedCharacterTokens;
    auto found = tokens.find(id);
    return found == tokens.end() ? 0 : found->second;
}

// Adds up what is still to be bought and takes off what is already collected. An unowned character
// at 50 with locked token outfits at 20 and 30, and 40 tokens in hand, gives 50 + 20 + 30 - 40 =
// 60. The result is negative when the player holds more than can be spent.
int32_t CharacterManager::AmountOfUsefulTokens(CharacterId id) {
    const Model& model = ModelOf(id);
    int64_t useful = IsCharacterOwned(id, model) ? 0 : model.Price;
    Outfits::ForEachOutfit(id, [&](int32_t index, const Outfit& outfit) {
        if (outfit.unlockType == UnlockType::Tokens && !IsOutfitUnlocked(id, index)) useful += outfit.price;
    });
    return Clamped(useful - GetCollectedTokens(id));
}

// Tokens waiting in unclaimed rewards count as if already collected: with 60 useful, 45 pending
// still leaves room, while 60 pending does not. The reward and the flag passed in have no
// influence on the answer.
bool CharacterManager::IsTokenUseful(CharacterId id, const CelebrationReward*, bool) {
    const int32_t useful = AmountOfUsefulTokens(id);
    int64_t pending = 0;
    for (const auto& reward : Saved().pendingRewards)
        if (reward && reward->rewardType == RewardType::token && reward->characterId == id) pending += reward->amount;
    return pending < useful && useful > 0;
}

void CharacterManager::UnlockCharacter(CharacterId id, bool withCelebration) {
    // Looked up first, so that an unknown id fails before the save is touched.
    const Model& model = ModelOf(id);
    auto& owned = InventorySave::unlockedCharacters();
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
    Flurry::LogEventWithAParameter(
        "Character unlocked", "Id",
        Tessal::Common::Extensions::StringExtensions::ToLowerInvariant(CatalogueText::Get(model.name)));
    // Raised after the id is in the list, so listeners already find the character owned. A
    // repeated unlock adds no second entry but is logged and announced again.
    characterUnlocked.Invoke(id, withCelebration);
}

// Outfits, tokens and the outfit selection stay in the save, and the cached character list is not
// rebuilt.
void CharacterManager::LockCharacter(CharacterId id) {
    auto& owned = InventorySave::unlockedCharacters();
    owned.erase(std::remove(owned.begin(), owned.end(), id), owned.end());
}

void CharacterManager::CollectToken(CharacterId id, int32_t amount) {
    auto& tokens = InventorySave::collectedCharacterTokens();
    auto [entry, added] = tokens.try_emplace(id, amount);
    // A new entry already holds the amount, so adding again would count the first 5 tokens as 10.
    // For an existing entry the sum stops at the limit instead of overflowing.
    if (!added) entry->second = SaturatingAdd(entry->second, amount);
    // Raised before any spending, so listeners see the full new balance; HandleUnlockForToken may
    // lower it right afterwards.
    characterTokenCollected.Invoke(id);
    HandleUnlockForToken(id);
}

// Spends the tokens as far as they reach: the character first, then its token
// outfits by priority.
void CharacterManager::HandleUnlockForToken(CharacterId id) {
    auto& tokens = InventorySave::collectedCharacterTokens();
    // Each turn either buys one thing or returns. With 120 tokens, a character at 50 and outfits
    // at 20 and 30, the balance goes 70, 50, 20, and the loop ends when no outfit is left.
    while (true) {
        // Searched afresh each turn, because the unlock events run listeners that may have changed
        // the tokens.
        auto entry = tokens.find(id);
        if (entry == tokens.end() || entry->second <= 0) return;
        const int32_t count = entry->second;
        const Model& model = ModelOf(id);
        if (IsCharacterOwned(id, model)) {
            auto outfits = Outfits::TryGetOutfitsForCharacter(id);
            if (!outfits) return;
            // This is a zero-based position in the outfit list, while saved outfit indices start
            // at 1 because 0 is the standard look: position 0 is saved as outfit 1.
            const int32_t position = Outfits::GetNextTokenUnlockableOutfitIndex(id);
            if (position < 0 || static_cast<size_t>(position) >= outfits->size()) return;
            // An ownership source that does not see our unlocks would offer the same
            // outfit again; stop rather than pay for it twice.
            if (IsOutfitUnlocked(id, position + 1)) return;
            const int32_t price = (*outfits)[static_cast<size_t>(position)].price;
            // The next outfit in line has to be affordable; a cheaper one behind it is not tried,
            // so the tokens are kept for the first.
            if (count < price) return;
            UnlockOutfit(id, position + 1);
            // The balance is read again instead of using `count`, so that tokens added or taken by
            // a listener during the unlock are not lost.
            tokens.at(id) = SaturatingSubtract(tokens.at(id), price);
        } else {
            if (count < model.Price) return;
            UnlockCharacter(id, true);
            tokens.at(id) = SaturatingSubtract(tokens.at(id), model.Price);
        }
    }
}

void CharacterManager::UnlockOutfit(CharacterId character, int32_t outfitIndex) {
    // Creates an empty list for a character's first outfit; the search then keeps each index in it
    // once.
    auto& outfits = InventorySave::unlockedOutfits()[character];
    if (std::find(outfits.begin(), outfits.end(), outfitIndex) == outfits.end()) outfits.push_back(outfitIndex);
    outfitUnlocked.Invoke(character, outfitIndex);
}

int32_t CharacterManager::GetOutfitIndex(CharacterId id) {
    const auto& selected = Saved().selectedOutfits;
    auto found = selected.find(id);
    if (found == selected.end() || found->second < 0) return 0;
    // Valid indices run from 0 to the theme count inclusive: with 2 themes a saved 2 is kept, but
    // a saved 3 falls back to the standard look. The saved value itself is not corrected.
    return found->second > Outfits::GetThemeCount(id) ? 0 : found->second;
}

void CharacterManager::SetOutfitSelectionIndex(CharacterId character, int32_t outfitIndex) {
    auto& selected = InventorySave::selectedOutfits();
    // The standard look is stored as no entry at all, which GetOutfitIndex reads back as 0.
    selected.erase(character);
    if (outfitIndex > 0) selected[character] = outfitIndex;
}

bool CharacterManager::HasCharacterBeenSeen(CharacterId id) {
    // A character that is not new counts as seen, whatever the save says.
    if (!ModelOf(id).isNewInThisUpdate) return true;
    const auto& seen = UserSave::cloud().hasCharacterBeenSeen;
    auto found = seen.find(id);
    return found != seen.end() && found->second;
}

void CharacterManager::MarkCharacterAsSeen(CharacterId id) {
    UserSave::hasCharacterBeenSeen()[id] = true;
}

DateTime CharacterManager::DefaultExpirationDateForCharacter(CharacterId cId) {
    return OnlineSettingsDates::DefaultExpiration(ModelOf(cId).defaultExpirationDate);
}

DateTime CharacterManager::CharacterExpirationDate(CharacterId characterId) {
    return OnlineSettingsDates::ExpirationDate(
        ExpireKey(ModelOf(characterId)), [characterId] { return DefaultExpirationDateForCharacter(characterId); });
}

DateTime CharacterManager::CharacterStartAvailabilityDate(CharacterId characterId) {
    const Model& model = ModelOf(characterId);
    // The lambda holds a reference to the catalogue's model, not to a local copy.
    return OnlineSettingsDates::StartDate(StartKey(model), [&model] { return model.defaultStartDate; });
}

bool CharacterManager::IsCharacterAvailable(CharacterId characterId) {
    if (Globals::DEBUG_DISPLAY_ALL_CHARS) return true;
    const Model& model = ModelOf(characterId);
    if (!model.hasOnlineSettings) return true;
    // Tested before the event's loan, so a disabled character stays unavailable even while an
    // event features it. IsBoardActive has the opposite order for boards.
    if (OnlineSettingsDates::IsDisabled(ExpireKey(model))) return false;
    if (LentByEvent(characterId)) return true;
    const DateTime start = CharacterStartAvailabilityDate(characterId);
    const DateTime end = CharacterExpirationDate(characterId);
    const DateTime now = Tessal::CDateTime::Now();
    // Both limits are exclusive: at the exact end the character is already gone, and at the exact
    // start it is not there yet.
    if (end <= now) return false;
    return start < now;
}

TimeSpan CharacterManager::CharacterExpirationTimespan(CharacterId characterId) {
    const Model& model = ModelOf(characterId);
    // One reading of the clock serves the whole calculation, so a disabled character gives exactly
    // zero. An end in the past gives a negative span.
    const DateTime now = Tessal::CDateTime::Now();
    DateTime end = now;
    std::string value;
    if (RemoteSettings::TryGetValue(ExpireKey(model), value))
        end = value == OnlineSettingsDates::kDisabled ? now : CharacterExpirationDate(characterId);
    else
        end = DefaultExpirationDateForCharacter(characterId);
    if (end == DateTime::MinValue()) end = now;
    return end - now;
}

const CharacterManager::CharacterList& CharacterManager::GetAvailableCharacters(bool forceRefresh) {
    CharacterList& cached = state().characterList;
    // Unlocks and passing dates do not refresh the cache, so a caller that needs the current state
    // passes forceRefresh. The returned reference is to the cache itself, whose contents change
    // with the next rebuild.
    if (cached.empty() || forceRefresh) cached = GenerateAvailableCharacters();
    return cached;
}

CharacterManager::CharacterList CharacterManager::GenerateAvailableCharacters() {
    CharacterList list;
    for (CharacterId id : Characters::characterOrder()) {
        const Model& model = ModelOf(id);
        const bool owned = IsCharacterOwned(id, model);
        // Owned characters go in before any other test, so a closed window, an incentive
        // restriction or a hidden unlock type does not take them from the player.
        if (owned) {
            list.emplace_back(id, &model);
            continue;
        }
        if (!IsCharacterAvailable(id)) continue;
        // An unowned character whose unlock depends on Facebook is left out when either
        // restriction applies, as such incentives may not be offered then.
        if (model.unlockType == UnlockType::Facebook &&
            (IncentiveRestrictions::isRestricted() || IncentiveRestrictions::isFacebookIncentivesDisallowed()))
            continue;
        if (model.unlockType == UnlockType::HiddenUntilUnlocked) continue;
        list.emplace_back(id, &model);
    }
    return list;
}

// Clears the members one by one and keeps the State object in place. Init has to be called again
// to restore the subscription and the outfit lookups.
void CharacterManager::ResetForTests() {
    State& s = state();
    s.onRefreshed.Disconnect();
    s.characterList.clear();
    OutfitOwnership::Remove(&s.ownership);
}
