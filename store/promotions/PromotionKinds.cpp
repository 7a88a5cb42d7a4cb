/*
 * Works out whether a promotion still has something to sell, where its texts, prices and dates
 * come from, and which campaign stage runs today. Most kinds hold little more than ids and ask the
 * board and character catalogues, the player's ownership and the store on each call, so their
 * answers follow the current state. The IsActiveCheck overrides leave the switch and the time
 * window to the base class. CharacterPromotion depends on OnAfterDeserialize having resolved its
 * name first, and a campaign hands its own window to its stages' promotions through
 * PrepareMultistageEntries.
 */
#include "store/promotions/PromotionKinds.h"

#include "foundation/extensions/MiscExtensions.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/loop/Debug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/DanishDates.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/records/Outfits.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"

namespace VARNOK::Orvane::Promotion {

namespace {

using Data::Managers::BoardManager;
using UnlockType = PurchaseData::UnlockType;

// The id must be in the board catalogue: at() has no default entry to offer, so callers get either
// a real record or a failed lookup.
const Info::Boards::Board& BoardOf(BoardId id) {
    return Info::Boards::boardData().at(id);
}

// Same precondition as BoardOf. CharacterPromotion therefore tests its optional id before coming
// here, and the character-and-board bundle uses find() instead so that it can answer for an absent
// id.
const Characters::Model& CharacterOf(CharacterId id) {
    return Characters::characterData().at(id);
}

} // namespace

// An unlock type without a text gives an empty string, not a missing value. Callers returning
// optional<string> pass it on as an engaged optional, so has_value() is true even when there is
// nothing to report.
std::string PurchaseSuccessValue(UnlockType unlockType) {
    switch (unlockType) {
    case UnlockType::Coins:
        return "bought using coins";
    case UnlockType::Keys:
        return "bought using keys";
    case UnlockType::InApp:
        return "bought using iap";
    default:
        return "";
    }
}

// Keep the cases in step with PurchaseSuccessValue: a type that has a text in one function and
// falls to the default in the other would report only half of its outcomes.
std::string PurchaseFailureValue(UnlockType unlockType) {
    switch (unlockType) {
    case UnlockType::Coins:
        return "not enough coins";
    case UnlockType::Keys:
        return "not enough keys";
    case UnlockType::InApp:
        return "bought using iap fail";
    default:
        return "";
    }
}

// ---- BoardPromotion

bool BoardPromotion::IsActiveCheck() const {
    // Owning the board ends the promotion at once, even when its window is still open.
    return !BoardManager::IsBoardOwned(_boardId);
}
std::optional<std::string> BoardPromotion::TitleId() const {
    return BoardOf(_boardId).name;
}
std::optional<std::string> BoardPromotion::SubtitleId() const {
    return BoardOf(_boardId).limitedDescription;
}
// Both dates belong to the catalogue record, so a change there moves this promotion without any
// change to its asset.
DateTime BoardPromotion::FixedStartTime() const {
    return BoardOf(_boardId).defaultStartDate;
}
DateTime BoardPromotion::FixedExpireTime() const {
    return BoardOf(_boardId).defaultExpirationTime;
}
std::optional<std::string> BoardPromotion::GetPurchaseSuccessFlurryEventValue() const {
    return PurchaseSuccessValue(BoardOf(_boardId).unlockType);
}
std::optional<std::string> BoardPromotion::GetPurchaseFailureFlurryEventValue() const {
    return PurchaseFailureValue(BoardOf(_boardId).unlockType);
}
bool BoardPromotion::ShouldTrackPopupCloseFlurryEvent() const {
    return !BoardManager::IsBoardOwned(_boardId);
}

// ---- CharacterPromotion

void CharacterPromotion::OnAfterDeserialize() {
    // enum_from_string compares with the described enumerator names exactly, so a difference in
    // letter case counts as no match.
    CharacterId id{};
    if (boost::describe::enum_from_string(_characterIdStr.c_str(), id)) {
        m_characterId = id;
        return;
    }
    // Clears the id left by an earlier load of the same object; without this, a reload with an
    // unknown name would go on selling the previous character.
    m_characterId.reset();
    engine::Debug::LogError("[Promotion] \"" + name() + "\" names no character (\"" + _characterIdStr +
                            "\"); the promotion stays inactive");
}

bool CharacterPromotion::IsActiveCheck() const {
    // The test for an id comes first because the dereference after it is valid only with a value.
    // An unresolved name thus makes the promotion inactive.
    return m_characterId && !CharacterManager::IsCharacterOwned(*m_characterId);
}
std::optional<std::string> CharacterPromotion::TitleId() const {
    if (!m_characterId) return std::nullopt;
    return CharacterOf(*m_characterId).name;
}
std::optional<std::string> CharacterPromotion::SubtitleId() const {
    if (!m_characterId) return std::nullopt;
    return CharacterOf(*m_characterId).characterLimitedDescription;
}
DateTime CharacterPromotion::FixedStartTime() const {
    // MinValue is the "not set" date of the base class, so an unresolved character yields a date
    // without touching the catalogue.
    return m_characterId ? CharacterOf(*m_characterId).defaultStartDate : DateTime::MinValue();
}
DateTime CharacterPromotion::FixedExpireTime() const {
    return m_characterId ? CharacterOf(*m_characterId).defaultExpirationDate : DateTime::MinValue();
}
std::optional<std::string> CharacterPromotion::GetPurchaseSuccessFlurryEventValue() const {
    // AlwaysUnlocked has no case in PurchaseSuccessValue, so an unresolved character reports the
    // empty text and not nullopt.
    return PurchaseSuccessValue(m_characterId ? CharacterOf(*m_characterId).unlockType : UnlockType::AlwaysUnlocked);
}
std::optional<std::string> CharacterPromotion::GetPurchaseFailureFlurryEventValue() const {
    return PurchaseFailureValue(m_characterId ? CharacterOf(*m_characterId).unlockType : UnlockType::AlwaysUnlocked);
}
bool CharacterPromotion::ShouldTrackPopupCloseFlurryEvent() const {
    return m_characterId && !CharacterManager::IsCharacterOwned(*m_characterId);
}

// ---- CurrencyPackPromotion

bool CurrencyPackPromotion::IsActiveCheck() const {
    using InApp::InAppManager;
    // All three must hold: an offer of this type is running, the summer sale is on, and the
    // player's transactions hold no discount of this type. The last one ends the promotion after a
    // purchase.
    return InAppManager::IsAnyOfferActive(_offerType) && InAppManager::IsSummerSpecialSaleActive() &&
           !InAppManager::IsDiscountInTransactionHistory(_offerType);
}
// Reads the clock on every call, so two calls can give two different starts. The activity query
// goes through FixedStartTimeAt instead, which reuses a reading already taken.
DateTime CurrencyPackPromotion::FixedStartTime() const {
    return Tessal::CDateTime::UtcNow();
}
DateTime CurrencyPackPromotion::FixedExpireTime() const {
    // The end arrives as Unix seconds; widening it first keeps the multiplication by ticks in 64
    // bits. An end of 0 gives the epoch itself, an end of 60 the epoch plus 60 * TicksPerSecond.
    const auto seconds = static_cast<int64_t>(InApp::InAppManager::GetDiscountEndTime());
    return DateTime(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

// ---- CharacterBoardPromotion

std::string CharacterBoardPromotion::CharacterIAPId() const {
    // The product id is derived from the character id, so the asset has no product id of its own
    // that could disagree with it.
    return InAppData::ConvertCharacterTypeToDynamicPurchaseId(_characterId);
}
std::string CharacterBoardPromotion::BoardIAPId() const {
    return InAppData::ConvertBoardTypeToDynamicPurchaseId(_boardId);
}
InAppData::Product CharacterBoardPromotion::CharacterInAppModel() const {
    return InAppData::Find(CharacterIAPId());
}
InAppData::Product CharacterBoardPromotion::BoardInAppModel() const {
    return InAppData::Find(BoardIAPId());
}
// Active until both halves are owned: character only gives true, board only gives true, both give
// false. The board is asked about only once the character is owned.
bool CharacterBoardPromotion::IsActiveCheck() const {
    if (CharacterManager::IsCharacterOwned(_characterId)) return !BoardManager::IsBoardOwned(_boardId);
    return true;
}
DateTime CharacterBoardPromotion::FixedStartTime() const {
    // MinValue marks the cache as unfilled. The qualified call skips virtual dispatch; a plain
    // FixedStartTime() would call this override again without end.
    if (m_startDate == DateTime::MinValue()) m_startDate = CalendarPromotion::FixedStartTime();
    return m_startDate;
}
DateTime CharacterBoardPromotion::FixedExpireTime() const {
    if (m_expireDate == DateTime::MinValue()) m_expireDate = CalendarPromotion::FixedExpireTime();
    return m_expireDate;
}
// True in one of the four ownership cases: the character owned and the board not.
bool CharacterBoardPromotion::ShouldTrackPopupCloseFlurryEvent() const {
    if (BoardManager::IsBoardOwned(_boardId)) return false;
    return CharacterManager::IsCharacterOwned(_characterId);
}

// ---- DuoPromotion

std::string DuoPromotion::InAppDataKey() const {
    // The asset stores the key without its prefix. Adding the prefix to the asset as well would
    // double it and the key would name no product.
    return std::string(InAppData::IN_APP_PREFIX_ANDROID) + _inAppDataKey;
}
bool DuoPromotion::IsActiveCheck() const {
    // One missing character is enough to keep the duo active; the boards matter only when both
    // characters are owned. With three of the four items owned the result is still true.
    if (!CharacterManager::IsCharacterOwned(_entry1.GetCharacterId()) ||
        !CharacterManager::IsCharacterOwned(_entry2.GetCharacterId()))
        return true;
    return !(BoardManager::IsBoardOwned(_entry1.GetBoardId()) && BoardManager::IsBoardOwned(_entry2.GetBoardId()));
}

// ---- CharacterBoardBundlePromotion

bool CharacterBoardBundlePromotion::IsContentOwned() const {
    return CharacterManager::IsCharacterOwned(_characterId) && BoardManager::IsBoardOwned(_boardId);
}

// Uses find() and not CharacterOf, so a character absent from the catalogue gives the "not set"
// date where at() would fail. The board's own catalogue dates play no part.
DateTime CharacterBoardBundlePromotion::FixedStartTime() const {
    const auto& characters = Characters::characterData();
    const auto found = characters.find(_characterId);
    return found == characters.end() ? DateTime::MinValue() : found->second.defaultStartDate;
}

DateTime CharacterBoardBundlePromotion::FixedExpireTime() const {
    const auto& characters = Characters::characterData();
    const auto found = characters.find(_characterId);
    return found == characters.end() ? DateTime::MinValue() : found->second.defaultExpirationDate;
}

// ---- TripleItemPromotion

bool TripleItemPromotionItem::IsOwned() const {
    // Each type reads its own ids: an outfit needs the character id and the outfit index together,
    // a board just its board id.
    switch (_type) {
    case TripleItemType::Character:
        return CharacterManager::IsCharacterOwned(_characterId);
    case TripleItemType::Outfit:
        return CharacterManager::IsOutfitUnlocked(_characterId, _outfitId);
    case TripleItemType::Board:
        return BoardManager::IsBoardOwned(_boardId);
    case TripleItemType::None:
        break;
    }
    // An item of no type counts as owned because there is nothing to buy. This lets an entry
    // without a fallback be complete as soon as its main item is owned.
    return true;
}

// A bare amount; the currency follows from UnlockType(). Zero stands for an item of no type and
// for an outfit index that names no outfit.
int32_t TripleItemPromotionItem::Price() const {
    switch (_type) {
    case TripleItemType::Character:
        return CharacterOf(_characterId).Price;
    case TripleItemType::Outfit: {
        std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(_characterId, _outfitId);
        return outfit ? outfit->price : 0;
    }
    case TripleItemType::Board:
        return BoardOf(_boardId).price;
    case TripleItemType::None:
        break;
    }
    return 0;
}

std::optional<std::string> TripleItemPromotionItem::PriceString() const {
    if (_type == TripleItemType::None) return std::nullopt;
    // An outfit unlocked by real money also ends up at NO_PRICE_KEY, because IAPId() gives ids
    // just to characters and boards and so no product is found.
    if (UnlockType() == PurchaseData::UnlockType::InApp) {
        const InAppData::Product product = GetInAppItemModel();
        return product ? product->localizedPrice() : std::string(InAppItemModel::NO_PRICE_KEY);
    }
    return Tessal::Common::Extensions::MiscExtensions::FormatSI(Price());
}

PurchaseData::UnlockType TripleItemPromotionItem::UnlockType() const {
    switch (_type) {
    case TripleItemType::Character:
        return CharacterOf(_characterId).unlockType;
    case TripleItemType::Outfit: {
        // An index naming no outfit has nothing to unlock.
        std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(_characterId, _outfitId);
        // Before :: the language looks up types and namespaces but not functions, so UnlockType
        // here means the enum alias and not this member function.
        return outfit ? outfit->unlockType : UnlockType::AlwaysUnlocked;
    }
    case TripleItemType::Board:
        return BoardOf(_boardId).unlockType;
    case TripleItemType::None:
        break;
    }
    return UnlockType::AlwaysUnlocked;
}

std::optional<std::string> TripleItemPromotionItem::IAPId() const {
    if (_type == TripleItemType::Character) return InAppData::ConvertCharacterTypeToDynamicPurchaseId(_characterId);
    if (_type == TripleItemType::Board) return InAppData::ConvertBoardTypeToDynamicPurchaseId(_boardId);
    return std::nullopt;
}

// No id and an id the catalogue lacks look the same to the caller, so the result needs a null test
// before use.
InAppData::Product TripleItemPromotionItem::GetInAppItemModel() const {
    const std::optional<std::string> id = IAPId();
    return id ? InAppData::Find(*id) : nullptr;
}

// Returns a reference into this entry, which must not outlive it.
const TripleItemPromotionItem& TripleItemPromotionEntry::ActiveItem() const {
    if (!_mainItem.IsOwned()) return _mainItem;
    // A fallback of no type reports itself as owned and is never chosen here. With the main item
    // owned and no fallback, control reaches the last line and the main item is returned again.
    if (!_fallbackItem.IsOwned()) return _fallbackItem;
    return _fallbackItem.Type() != TripleItemPromotionItem::TripleItemType::None ? _fallbackItem : _mainItem;
}

bool TripleItemPromotion::ShouldHaveMultiplier(CharacterId character) const {
    for (CharacterId listed : _multiplierCharacters)
        if (listed == character) return true;
    return false;
}
// Looks at the selected character alone. Neither the window nor the switch is consulted, so
// callers must establish that the promotion is current themselves.
bool TripleItemPromotion::IsMultiplierActive() const {
    return ShouldHaveMultiplier(PlayerSave::currentCharacterId());
}
bool TripleItemPromotion::IsActiveCheck() const {
    // Iterates over pointers so that the three entries, with their strings and colours, are not
    // copied. Entries whose items all have no type count as owned, so a promotion left empty is
    // inactive.
    for (const TripleItemPromotionEntry* entry : {&_firstEntry, &_secondEntry, &_thirdEntry})
        if (!entry->IsOwned()) return true;
    return false;
}

// ---- BoardBundlePromotion

namespace {

// The key is the prefix followed by the enumerator's name, so renaming a board id also changes the
// online setting it answers to. An id with no described name yields the bare prefix.
std::string SettingKey(std::string_view prefix, BoardId board) {
    return std::string(prefix) + boost::describe::enum_to_string(board, "");
}

} // namespace

DateTime BoardBundlePromotion::BoardStartAvailabilityDate(BoardId board) {
    std::string value;
    // A missing setting is the one case that falls back to the catalogue. A setting that is
    // present but says "disabled" or holds no readable date gives MinValue.
    if (!RemoteSettings::TryGetValue(SettingKey(Info::Boards::ONLINE_SETTINGS_BOARD_PREFIX_START, board), value))
        return BoardOf(board).defaultStartDate;
    DateTime start = DateTime::MinValue();
    if (value != "disabled" && DanishDates::TryParse(value, start)) return start;
    return DateTime::MinValue();
}

// Differs from the start date on bad input: "disabled" gives MinValue, but an unreadable date
// falls back to the catalogue, as does a missing setting.
DateTime BoardBundlePromotion::BoardExpirationDate(BoardId board) {
    std::string value;
    if (!RemoteSettings::TryGetValue(SettingKey(Info::Boards::ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE, board), value))
        return DefaultExpirationDateForHoverboard(board);
    if (value == "disabled") return DateTime::MinValue();
    DateTime end;
    return DanishDates::TryParse(value, end) ? end : DefaultExpirationDateForHoverboard(board);
}

DateTime BoardBundlePromotion::DefaultExpirationDateForHoverboard(BoardId board) {
    const DateTime end = BoardOf(board).defaultExpirationTime;
    // An expiry that is not set means the board never expires. Left at MinValue, it would put the
    // end before any possible start and close the window for good.
    return end == DateTime::MinValue() ? DateTime::MaxValue() : end;
}

// The sale stays on unless the setting is present and equals the disabling value exactly; a
// missing key or any other text leaves it on.
bool BoardBundlePromotion::IsOnlineSettingsDisabled() {
    std::string value;
    return RemoteSettings::TryGetValue(ONLINE_SETTINGS_KEY_ENABLE_BOARD_BUNDLE_SALE, value) &&
           value == BOARD_BUNDLE_SALE_DISABLED_VALUE;
}

bool BoardBundlePromotion::IsActiveCheck() const {
    return !BoardManager::IsBoardOwned(_boardId) && !BoardManager::IsBoardDisabled(_boardId) &&
           !IsOnlineSettingsDisabled();
}
std::optional<std::string> BoardBundlePromotion::TitleId() const {
    return BoardOf(_boardId).name;
}
std::optional<std::string> BoardBundlePromotion::SubtitleId() const {
    return BoardOf(_boardId).limitedDescription;
}
std::optional<std::string> BoardBundlePromotion::GetPurchaseSuccessFlurryEventValue() const {
    return PurchaseSuccessValue(BoardOf(_boardId).unlockType);
}
std::optional<std::string> BoardBundlePromotion::GetPurchaseFailureFlurryEventValue() const {
    return PurchaseFailureValue(BoardOf(_boardId).unlockType);
}
bool BoardBundlePromotion::ShouldTrackPopupCloseFlurryEvent() const {
    return !BoardManager::IsBoardOwned(_boardId);
}

// ---- MultiStagePromotion

std::shared_ptr<PromotionDefinition> MultiStagePromotionEntry::Promotion() const {
    if (_promotion.empty()) return nullptr;
    // The cast gives null when the asset is of another type, so callers have a single null test
    // for an empty path and a wrong asset.
    return std::dynamic_pointer_cast<PromotionDefinition>(engine::Resources::LoadAsset(_promotion));
}

bool MultiStagePromotionEntry::IsActive() const {
    // Cutting the time off keeps the expiry day included. For a stage from the 1st to the 3rd,
    // 23:59 on the 3rd becomes the 3rd and still passes; on the 4th it fails.
    const DateTime today = Tessal::CDateTime::Now().Date();
    return StartTime().Date().Ticks() <= today.Ticks() && today.Ticks() <= ExpireTime().Date().Ticks();
}

// List order decides: with the tester switch on, a forced stage still loses to an earlier one that
// runs today. The pointer leads into _entries and is valid while that vector is unchanged.
const MultiStagePromotionEntry* MultiStagePromotion::ActivePromotionEntry() const {
    for (const MultiStagePromotionEntry& entry : _entries)
        if ((Globals::DEBUG_MULTISTAGE_ENTRY_FORCE && entry.ForceShow()) || entry.IsActive()) return &entry;
    return nullptr;
}

DateTime MultiStagePromotion::FixedStartTime() const {
    // Starting from the latest date lets any real start replace it. Without stages the start stays
    // at MaxValue and the expiry at MinValue, a window that contains no moment.
    DateTime start = DateTime::MaxValue();
    for (const MultiStagePromotionEntry& entry : _entries)
        if (entry.StartTime() < start) start = entry.StartTime();
    return start;
}

DateTime MultiStagePromotion::FixedExpireTime() const {
    // The midnight that starts the last stage's expiry day: the campaign as a whole
    // is over on that day, though the stage's own day test still holds.
    DateTime expire = DateTime::MinValue();
    for (const MultiStagePromotionEntry& entry : _entries)
        if (entry.ExpireTime() > expire) expire = entry.ExpireTime();
    return expire;
}

void MultiStagePromotion::PrepareMultistageEntries() {
    // Both ends are taken once from the stages' own dates, so all stages' promotions get the same
    // window. Stages whose promotion does not load are skipped.
    const DateTime start = FixedStartTime();
    const DateTime expire = FixedExpireTime();
    for (const MultiStagePromotionEntry& entry : _entries)
        if (std::shared_ptr<PromotionDefinition> promotion = entry.Promotion()) {
            promotion->SetDynamicStartTime(start);
            promotion->SetDynamicExpireTime(expire);
        }
}

void MultiStagePromotion::ValidateContextMenu() const {
    for (size_t i = 0; i < _entries.size(); ++i) {
        const MultiStagePromotionEntry& a = _entries[i];
        // Tests the path alone; a path that is filled in but leads to no promotion passes without
        // a message.
        if (a.PromotionPath().empty())
            engine::Debug::LogError("There is no promotion defined for the entry at index " + std::to_string(i) +
                                    " for the multi stage promotion.");
        // Goes over ordered pairs, so each pair is seen from both sides. Stages 1st to 5th and 3rd
        // to 7th give two messages, one for the first's expiry and one for the second's start. A
        // stage inside another is caught from the inner side.
        for (size_t j = 0; j < _entries.size(); ++j) {
            // A stage's dates lie within its own range, so comparing it with itself would report a
            // conflict for each one.
            if (j == i) continue;
            const MultiStagePromotionEntry& b = _entries[j];
            // The bounds are inclusive like the day test in IsActive: a stage starting on the day
            // another expires shares that day and is reported.
            if (a.StartTime() >= b.StartTime() && a.StartTime() <= b.ExpireTime())
                engine::Debug::LogError("Entry within multistage promotion at index " + std::to_string(i) +
                                        " has a StartTime that conflict within Entry at index " + std::to_string(j));
            if (a.ExpireTime() <= b.ExpireTime() && a.ExpireTime() >= b.StartTime())
                engine::Debug::LogError("Entry within multistage promotion at index " + std::to_string(i) +
                                        " has a ExpireTime that conflict within Entry at index " + std::to_string(j));
        }
    }
}

// The strings are the type names under which assets find their class, so a renamed class should
// keep its string. The intermediate date classes are absent because they are abstract and cannot
// be created.
void RegisterPromotionTypes() {
    engine::ScriptableObject::RegisterType<BoardPromotion>("BoardPromotion");
    engine::ScriptableObject::RegisterType<CharacterPromotion>("CharacterPromotion");
    engine::ScriptableObject::RegisterType<CurrencyPackPromotion>("CurrencyPackPromotion");
    engine::ScriptableObject::RegisterType<CharacterBoardPromotion>("CharacterBoardPromotion");
    engine::ScriptableObject::RegisterType<DuoPromotion>("DuoPromotion");
    engine::ScriptableObject::RegisterType<MultiBoardPromotion>("MultiBoardPromotion");
    engine::ScriptableObject::RegisterType<TripleItemPromotion>("TripleItemPromotion");
    engine::ScriptableObject::RegisterType<BoardBundlePromotion>("BoardBundlePromotion");
    engine::ScriptableObject::RegisterType<MultiStagePromotion>("MultiStagePromotion");
    engine::ScriptableObject::RegisterType<CharacterBoardBundlePromotion>("CharacterBoardBundlePromotion");
}

} // namespace VARNOK::Orvane::Promotion
