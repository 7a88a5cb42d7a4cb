/*
 * Takes a typed code through a chain of steps, each of which either hands on to the next or
 * reports an error and stops. ActivateCode stores the code and callback, RequestPayload asks the
 * service, OnPayload receives the reply, ProcessPayload checks it and grants, and after a save
 * ConfirmPayout tells the service. The members _code and _showErrorCode carry the current
 * redemption across the asynchronous wait, while m_pendingRequest decides whether a reply still
 * counts. Checks come before any grant, so a refused payload changes neither inventory nor
 * recorded codes.
 */
#include "progression/promocodes/PromoCodeManager.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <exception>
#include <memory>

#include "analytics/facade/Flurry.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/hooks/CodeRedemption.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/records/DefinedEnum.h"
#include "progression/rewards/RewardManager.h"
#include "startup/records/Globals.h"
#include "storage/json/text/TessalJson.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/serialization/TessalSerializer.h"

namespace {

using Tessal::Common::Extensions::StringExtensions;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using UI::Screens::RewardManagement::UnlockItemSource;
using BoardManager = Data::Managers::BoardManager;

constexpr const char* kErrorEvent = "Promo code error";
constexpr const char* kSource = "Promo_code";
constexpr std::string_view kErrorCodeSeparator = "Errorcode: ";
// Holds neither "Request failed" nor the error-code separator, so OnErrorText turns it into
// CONTACT_SUPPORT_ERROR and logs it as a server error.
constexpr const char* kPayloadUnreadable = "The payload could not be parsed.";
// OnErrorText searches for the words "Request failed", so this text reaches the player as
// TRY_AGAIN_ERROR; rewording it would turn it into CONTACT_SUPPORT_ERROR.
constexpr const char* kNoService = "Request failed: no code-redemption service";

void LogClientError(std::string_view message) {
    Flurry::LogEventWithAParameter(kErrorEvent, "ClientError", message);
}
void LogServerError(std::string_view message) {
    Flurry::LogEventWithAParameter(kErrorEvent, "ServerError", message);
}

// The celebration of an item a code unlocks; the caller names the item.
PromoCodeManager::CelebrationData UnlockCelebration(CelebrationRewardOrigin origin, CelebrationRewardType type) {
    PromoCodeManager::CelebrationData data;
    data.origin = origin;
    data.rewardType = type;
    data.unlockItemSource = UnlockItemSource::PromoCode;
    return data;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A whole decimal 32-bit integer, blanks around it and a sign allowed.
std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseWholeNumber<int32_t>(text, {.trimmed = true, .plusSign = true});
}

std::optional<std::vector<int64_t>> ParseVersion(std::string_view version) {
    std::vector<int64_t> components;
    // Components are kept as numbers, so 5.12 ranks above 5.9, which a text comparison would
    // reverse. One piece that is no whole number makes the entire version unreadable.
    for (std::string_view piece : StringExtensions::Split(version, '.')) {
        const std::optional<int64_t> value = ParseWholeNumber<int64_t>(piece);
        if (!value) return std::nullopt;
        components.push_back(*value);
    }
    return components;
}

// A member name, or the number of a defined member: an undefined id never reaches
// the catalogues.
template <class E>
std::optional<E> ParseId(const std::string& text) {
    E value{};
    if (boost::describe::enum_from_string(text.c_str(), value)) return value;
    // ParseInt alone would accept blanks and a sign; here only bare digits count, so 7 can pass
    // while +7 cannot.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::optional<int32_t> number = ParseInt(text);
    if (!number || !IsDefinedEnumValue(static_cast<E>(*number))) return std::nullopt;
    return static_cast<E>(*number);
}

// Keeps order and duplicates; empty when any text names no id.
template <class E>
std::vector<E> ValidateIds(const std::vector<std::string>& texts) {
    std::vector<E> ids;
    for (const std::string& text : texts) {
        std::optional<E> id = ParseId<E>(text);
        if (!id) return {};
        ids.push_back(*id);
    }
    return ids;
}

} // namespace

std::optional<int32_t> PromoCodeManager::ParseAmount(const std::string& text) {
    // Answered before parsing, so that an amount left out is no payload error. Otherwise "250"
    // gives 250, "-5" gives 0, and "3000000000" gives none because it does not fit 32 bits.
    if (text.empty()) return 0;
    const std::optional<int32_t> amount = ParseInt(text);
    if (!amount) return std::nullopt;
    // A code grants: an amount below zero grants nothing rather than taking away.
    return std::max(*amount, 0);
}

std::optional<PromoCodeManager::PromoCodeData> PromoCodeManager::ParsePayload(const std::string& json) {
    // Parsing or conversion may throw on malformed text; catching it here leaves the caller a
    // single result to test, none, for broken JSON and for JSON that is not an object.
    try {
        storage::Value document = Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(json, true);
        if (!document.IsDict()) return std::nullopt;
        Tessal::Common::Serialization::TessalSerializer serializer;
        serializer.serializerFormat = Tessal::Common::Serialization::TessalSerializerFormat::Json;
        serializer.indent = false;
        return serializer.ConvertValue<PromoCodeManager::PromoCodeData>(document);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

PromoCodeManager& PromoCodeManager::instance() {
    static PromoCodeManager manager;
    return manager;
}

void PromoCodeManager::ResetForTests() {
    PromoCodeManager& manager = instance();
    // m_lastRequest is left as it is, so a late reply to an earlier request cannot match a number
    // given out after the reset.
    manager.StopGetRoutine();
    manager.promoCodeUsed.Clear();
    manager.restoredNumberOfCharacters = 0;
    manager.restoredNumberOfKeys = 0;
    manager.restoredNumberOfCoins = 0;
    manager.restoredNumberOfBoards = 0;
    manager._code.reset();
    manager._showErrorCode = nullptr;
}

void PromoCodeManager::ActivateCode(const std::optional<std::string>& code, ErrorCallback errorCode) {
    _code = code;
    _showErrorCode = std::move(errorCode);
    // A blank code would be refused by the client as it trims it.
    if (!_code || StringExtensions::Trim(*_code).empty()) {
        ShowError(NO_CODE_ENTERED);
        return;
    }
    // Catches a repeat of the same text without asking the service; ProcessPayload later catches a
    // different text with a known codeId.
    if (Contains(UserSave::promoCodes(), *_code)) {
        // Copied because another ActivateCode may replace _showErrorCode before the next frame.
        ErrorCallback callback = _showErrorCode;
        Tessal::Common::Timer::Timer::ExecuteNextFrame([callback] {
            if (callback) callback(CODE_ALREADY_USED);
        });
        LogClientError("Code already used");
        return;
    }
    RequestPayload(*_code);
}

void PromoCodeManager::RequestPayload(const std::string& code) {
    StopGetRoutine();
    ICodeRedemption* client = CodeRedemption::instance();
    if (!client) {
        OnPayload(std::nullopt, std::string(kNoService));
        return;
    }
    // Numbers begin at 1, since 0 in m_pendingRequest means that nothing is pending. Both are set
    // before the call, so a reply delivered inside GetPayloadAsync is already accepted.
    const uint64_t request = ++m_lastRequest;
    m_pendingRequest = request;
    engine::RoutineHandle handle = client->GetPayloadAsync(
        std::string(StringExtensions::Trim(code)),
        [this, request](const std::optional<std::string>& payloadJson, const std::optional<std::string>& errorText) {
            // After a newer request or a stop the numbers differ: a reply to request 3 is dropped
            // once 4 is pending.
            if (request != m_pendingRequest) return;
            OnPayload(payloadJson, errorText);
        });
    // If the reply already came during the call, OnPayload has set m_pendingRequest to 0, and
    // keeping the handle would leave a finished request for StopGetRoutine to stop.
    if (m_pendingRequest == request) _getPayloadRoutine = handle;
}

void PromoCodeManager::StopGetRoutine() {
    // Cleared before Stop, so that a reply arriving during the stop no longer matches.
    m_pendingRequest = 0;
    if (_getPayloadRoutine != engine::RoutineHandle{}) engine::Routines::Stop(_getPayloadRoutine);
    _getPayloadRoutine = {};
}

void PromoCodeManager::OnPayload(const std::optional<std::string>& payloadJson,
                                 const std::optional<std::string>& errorText) {
    // Cleared before anything is reported: the error callback then sees isRequestRunning as false
    // and can start a new redemption.
    m_pendingRequest = 0;
    _getPayloadRoutine = {};
    if (errorText) {
        OnErrorText(*errorText);
        return;
    }
    if (!payloadJson) {
        LogClientError("Error in payload");
        ShowError(CONTACT_SUPPORT_ERROR);
        return;
    }
    std::optional<PromoCodeData> payload = ParsePayload(*payloadJson);
    if (!payload) {
        OnErrorText(kPayloadUnreadable);
        return;
    }
    if (!ProcessPayload(*payload)) return;
    // The grant must be on disk before the service counts the code as paid out.
    SaveManager::Save();
    ConfirmPayout();
}

void PromoCodeManager::OnErrorText(const std::string& errorText) {
    if (errorText.find("Request failed") != std::string::npos) {
        ShowError(TRY_AGAIN_ERROR);
        LogClientError("Get payload timeout");
        return;
    }
    // For "Bad code (x) Errorcode: 7004" the split gives two pieces: the player gets 7004 and the
    // log gets the part before the bracket. Without a bracket, find returns npos and substr keeps
    // the whole piece. A missing or repeated separator, or a number that does not parse, falls
    // through to CONTACT_SUPPORT_ERROR.
    const std::vector<std::string_view> pieces = StringExtensions::Split(errorText, kErrorCodeSeparator);
    if (pieces.size() == 2) {
        if (std::optional<int32_t> code = ParseInt(pieces[1])) {
            ShowError(*code);
            LogServerError(pieces[0].substr(0, pieces[0].find('(')));
            return;
        }
    }
    ShowError(CONTACT_SUPPORT_ERROR);
    LogServerError(errorText);
}

void PromoCodeManager::ShowError(int32_t errorCode) {
    // The callback may be empty, and calling an empty std::function would throw.
    if (_showErrorCode) _showErrorCode(errorCode);
}

void PromoCodeManager::PayloadError() {
    ShowError(CONTACT_SUPPORT_ERROR);
    LogClientError("Error in payload");
}

bool PromoCodeManager::ProcessPayload(const PromoCodeData& payload) {
    if (!IsAppVersionHighEnough(payload.appVersion)) return false;
    // In a live build a test code looks to the player like one that does not exist.
    if (payload.testCode && Globals::BUILD_PURPOSE == Globals::BuildPurpose::LIVE) {
        ShowError(CODE_DOES_NOT_EXIST);
        return false;
    }
    // Codes without an id are told apart only by their typed text; RecordCode stores no empty id
    // either.
    if (!payload.codeId.empty() && Contains(UserSave::promoCodeIds(), payload.codeId)) {
        ShowError(CODE_ALREADY_USED);
        LogClientError("Code already used");
        return false;
    }
    std::optional<Content> content = PrepareContent(payload);
    if (!content) return false;
    if (payload.restoration) {
        // Fills the restored counts before the popup that reads them is pushed.
        PrepareRestorationContent(payload, *content);
        ScreenRequests::ClosePopup();
        ScreenRequests::PushPopup("PromoCodeRestoredPopup");
    } else {
        PrepareCelebrationScreens(payload, *content);
        ScreenRequests::ClosePopup();
        RewardManager::canShowMultipleQueuedCelebrations = true;
        ScreenRequests::PushCelebrationPopup();
    }
    RecordCode(payload);
    return true;
}

bool PromoCodeManager::IsAppVersionHighEnough(const std::string& version) {
    const std::optional<std::vector<int64_t>> required = version.empty() ? std::nullopt : ParseVersion(version);
    const std::optional<std::vector<int64_t>> own =
        ParseVersion(Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    // A version that does not read cannot be compared: the player is sent to support.
    if (!required || !own) {
        LogClientError("Error in payload");
        ShowError(CONTACT_SUPPORT_ERROR);
        return false;
    }
    // Only the components both versions have are compared, and the first difference decides.
    // Required 5.12.0 against own 5.11.9 stops at 12 over 11 and asks for an update; against own
    // 5.13.0 it passes at 12 under 13 without reading the third component. No difference passes
    // too.
    const size_t shared = std::min(required->size(), own->size());
    for (size_t i = 0; i < shared; ++i) {
        if ((*required)[i] < (*own)[i]) return true;
        if ((*required)[i] > (*own)[i]) {
            LogClientError("Need to update");
            ShowError(UPDATE_APP_ERROR);
            return false;
        }
    }
    return true;
}

std::optional<PromoCodeManager::Content> PromoCodeManager::PrepareContent(const PromoCodeData& payload) {
    Content content;
    bool payloadError = false;
    if (!payload.characterIds.empty()) {
        const auto ids = ValidateIds<Characters::CharacterId>(payload.characterIds);
        // The list is not empty here, so empty ids mean that some text named no id; one unknown id
        // thus rejects the whole payload.
        payloadError = payloadError || ids.empty();
        // Owned items are dropped, so later counts, unlocks and celebrations cover only what is
        // new.
        for (Characters::CharacterId id : ids)
            if (!CharacterManager::IsCharacterOwned(id)) content.characters.push_back(id);
    }
    if (!payload.boardIds.empty()) {
        const auto ids = ValidateIds<Info::Boards::BoardId>(payload.boardIds);
        payloadError = payloadError || ids.empty();
        for (Info::Boards::BoardId id : ids)
            if (!BoardManager::IsBoardOwned(id)) content.boards.push_back(id);
    }
    const std::optional<int32_t> keys = ParseAmount(payload.keys);
    const std::optional<int32_t> coins = ParseAmount(payload.coins);
    if (payloadError || !keys || !coins) {
        PayloadError();
        return std::nullopt;
    }
    content.keys = *keys;
    content.coins = *coins;
    // Summed in 64 bits, since two large 32-bit amounts would overflow: 2000000000 keys and as
    // many coins make 4000000000. No term is negative, so a total below 1 means that nothing is
    // left to grant.
    const int64_t total = static_cast<int64_t>(content.characters.size()) +
                          static_cast<int64_t>(content.boards.size()) + content.keys + content.coins;
    if (total < 1) {
        ShowError(CONTENT_ALREADY_OWNED);
        LogClientError("Content already owned");
        return std::nullopt;
    }
    return content;
}

void PromoCodeManager::UnlockCharacters(const std::vector<Characters::CharacterId>& characters) {
    // An empty list returns early, so the refresh flag is raised only when there were characters
    // to unlock.
    if (characters.empty()) return;
    for (Characters::CharacterId id : characters)
        CharacterManager::UnlockCharacter(id, false);
    CharacterScreens::forceRefreshOnCharacterScreen = true;
}

void PromoCodeManager::UnlockBoards(const std::vector<Info::Boards::BoardId>& boards) {
    for (Info::Boards::BoardId id : boards)
        BoardManager::UnlockBoard(id);
}

void PromoCodeManager::PrepareRestorationContent(const PromoCodeData& payload, const Content& content) {
    restoredNumberOfCharacters = static_cast<int32_t>(content.characters.size());
    restoredNumberOfBoards = static_cast<int32_t>(content.boards.size());
    restoredNumberOfCoins = content.coins;
    restoredNumberOfKeys = content.keys;
    UnlockCharacters(content.characters);
    UnlockBoards(content.boards);
    // Coins and keys are credited directly here; the promotional path puts them into queued
    // rewards instead.
    InventorySave::IncreaseCoins(content.coins, kSource);
    InventorySave::IncreaseKeys(content.keys, kSource);
    LogUsed(payload, content);
}

void PromoCodeManager::PrepareCelebrationScreens(const PromoCodeData& payload, const Content& content) {
    for (Characters::CharacterId id : content.characters) {
        CelebrationData data =
            UnlockCelebration(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character);
        data.characterId = id;
        SetupCelebrationScreen(data);
    }
    UnlockCharacters(content.characters);
    for (Info::Boards::BoardId id : content.boards) {
        CelebrationData data =
            UnlockCelebration(CelebrationRewardOrigin::BoardUnlock, CelebrationRewardType::specialBoard);
        data.boardId = id;
        SetupCelebrationScreen(data);
    }
    UnlockBoards(content.boards);
    // Keys come before coins in the queue, and an amount of 0 is skipped so that no empty
    // celebration is queued. ParseAmount has already raised negatives to 0, so testing for 0 is
    // enough.
    for (const auto& [type, amount] : {std::pair{CelebrationRewardType::keys, content.keys},
                                       std::pair{CelebrationRewardType::coins, content.coins}}) {
        if (amount == 0) continue;
        CelebrationData data;
        data.rewardType = type;
        data.amount = amount;
        data.origin = CelebrationRewardOrigin::PromoCode;
        SetupCelebrationScreen(data);
    }
    LogUsed(payload, content);
    if (promoCodeUsed.HasSubscribers()) {
        promoCodeUsed.Invoke(this, PromoCodeEventArgs(payload.codeId, static_cast<int32_t>(content.characters.size()),
                                                      static_cast<int32_t>(content.boards.size()), content.keys,
                                                      content.coins));
    }
}

void PromoCodeManager::SetupCelebrationScreen(const CelebrationData& data) {
    auto reward = std::make_shared<CelebrationReward>();
    reward->CelebrationRewardOrigin = data.origin;
    reward->rewardType = data.rewardType;
    reward->upgradeType = data.upgradeType;
    reward->amount = data.amount;
    reward->characterId = data.characterId;
    reward->boardId = data.boardId;
    // enum_to_string returns the given null for a value without a described name, and building a
    // std::string from null is undefined, so that case becomes an empty text.
    const char* source = boost::describe::enum_to_string(data.unlockItemSource, static_cast<const char*>(nullptr));
    reward->varnokAnalyticsSourceMetaOrNull = source ? std::string(source) : std::string();
    reward->unlockItemSource = data.unlockItemSource;
    RewardManager::AddRewardToUnlock(reward);
}

void PromoCodeManager::LogUsed(const PromoCodeData& payload, const Content& content) {
    OrderedMap<std::string, std::string> parameters;
    parameters["CodeType"] = payload.restoration ? RESTORATION : PROMOTIONAL;
    parameters["Characters"] = std::to_string(content.characters.size());
    parameters["Boards"] = std::to_string(content.boards.size());
    parameters["Coins"] = std::to_string(content.coins);
    parameters["Keys"] = std::to_string(content.keys);
    Flurry::LogEventWithSeveralParameters("Promo Code Used", parameters);
}

void PromoCodeManager::RecordCode(const PromoCodeData& payload) {
    // ActivateCode and ProcessPayload search these two lists, which is what makes a second
    // redemption fail. OnPayload saves after this has run, so the record goes into the same save
    // as the grant.
    if (!Globals::DEBUG_PROMO_CODE_SAVE_DISABLE) UserSave::promoCodes().push_back(*_code);
    if (!payload.codeId.empty() && !Globals::DEBUG_PROMO_CODE_ID_SAVE_DISABLE)
        UserSave::promoCodeIds().push_back(payload.codeId);
}

void PromoCodeManager::ConfirmPayout() {
    // Captures nothing, so a late reply can be logged without touching the manager.
    auto logResult = [](bool success) {
        Flurry::LogEventWithAParameter("Promo code confirmation", "Result", success ? "Confirmed" : "NotConfirmed");
    };
    ICodeRedemption* client = CodeRedemption::instance();
    // A missing service or a failed confirmation is only logged; the grant, already saved, stays
    // in place.
    if (!client) {
        logResult(false);
        return;
    }
    client->PostPayoutConfirmationAsync(
        std::string(StringExtensions::Trim(*_code)),
        [logResult](bool success, const std::optional<std::string>&) { logResult(success); });
}
