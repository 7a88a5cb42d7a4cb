#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "foundation/utilities/records/PromoCodeEventArgs.h"
#include "progression/records/Boards.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/records/UpgradeType.h"

// Redeems the codes typed into the promo-code popup: asks the code-redemption
// service for the code's payload, checks it (app version, test code, used before,
// known ids, something new), grants it and records the code, saves, and then
// confirms the payout to the service. A restoration code grants at once and lists
// what it restored; a promotional code queues one celebration per item. Every
// failure ends in exactly one error code through the caller's callback. One
// redemption runs at a time; main thread only.
class PromoCodeManager {
public:
    static constexpr const char* RESTORATION = "Restoration";
    static constexpr const char* PROMOTIONAL = "Promotional";

    static constexpr int32_t NO_CODE_ENTERED = 0;
    static constexpr int32_t UPDATE_APP_ERROR = 100;
    static constexpr int32_t CONTACT_SUPPORT_ERROR = 101;
    static constexpr int32_t CONTENT_ALREADY_OWNED = 102;
    static constexpr int32_t TRY_AGAIN_ERROR = 7000;
    static constexpr int32_t CODE_DOES_NOT_EXIST = 7004;
    static constexpr int32_t CODE_ALREADY_USED = 7007;

    // The payload of a code as the service sends it.
    struct PromoCodeData {
        std::string appVersion; // the lowest app version that may redeem it, such as 5.12.0
        std::string codeId;     // may be empty
        bool testCode = false;
        bool restoration = false;
        std::vector<std::string> boardIds; // member names of board ids
        std::string keys;                  // a decimal integer; empty means 0
        std::string coins;                 // the same
        std::vector<std::string> characterIds;
    };

    // One celebration to queue.
    struct CelebrationData {
        UI::Screens::RewardManagement::CelebrationRewardType rewardType{};
        UpgradeType upgradeType{};
        int32_t amount = 0;
        UI::Screens::RewardManagement::UnlockItemSource unlockItemSource{};
        Characters::CharacterId characterId{};
        Info::Boards::BoardId boardId{};
        UI::Screens::RewardManagement::CelebrationRewardOrigin origin{};
    };

    using ErrorCallback = std::function<void(int32_t errorCode)>;

    // The service's payload; none for a text that is no such object.
    static std::optional<PromoCodeData> ParsePayload(const std::string& json);
    // An amount of keys or coins: empty is 0, a negative number grants 0, anything
    // but a whole 32-bit number is none.
    static std::optional<int32_t> ParseAmount(const std::string& text);

    // Raised after a promotional code was granted.
    Event<PromoCodeManager*, const PromoCodeEventArgs&> promoCodeUsed;

    // What the last restoration code granted; read by the restored-items popup.
    int32_t restoredNumberOfCharacters = 0;
    int32_t restoredNumberOfKeys = 0;
    int32_t restoredNumberOfCoins = 0;
    int32_t restoredNumberOfBoards = 0;

    static PromoCodeManager& instance();

    // Success calls nothing back: the manager closes the popup and shows the result.
    void ActivateCode(const std::optional<std::string>& code, ErrorCallback errorCode);
    // A stopped request never reports back.
    void StopGetRoutine();
    bool isRequestRunning() const { return m_pendingRequest != 0; }

    static void Log(std::string_view) {}

    // A fresh manager, as at process start (tests).
    static void ResetForTests();

private:
    struct Content {
        std::vector<Characters::CharacterId> characters;
        std::vector<Info::Boards::BoardId> boards;
        int32_t keys = 0;
        int32_t coins = 0;
    };

    void RequestPayload(const std::string& code);
    void OnPayload(const std::optional<std::string>& payloadJson, const std::optional<std::string>& errorText);
    void OnErrorText(const std::string& errorText);
    bool ProcessPayload(const PromoCodeData& payload);
    bool IsAppVersionHighEnough(const std::string& version);
    std::optional<Content> PrepareContent(const PromoCodeData& payload);
    void PrepareRestorationContent(const PromoCodeData& payload, const Content& content);
    void PrepareCelebrationScreens(const PromoCodeData& payload, const Content& content);
    void RecordCode(const PromoCodeData& payload);
    void ConfirmPayout();
    void ShowError(int32_t errorCode);
    void PayloadError();
    static void SetupCelebrationScreen(const CelebrationData& data);
    static void UnlockCharacters(const std::vector<Characters::CharacterId>& characters);
    static void UnlockBoards(const std::vector<Info::Boards::BoardId>& boards);
    static void LogUsed(const PromoCodeData& payload, const Content& content);

    std::optional<std::string> _code;
    ErrorCallback _showErrorCode;
    engine::RoutineHandle _getPayloadRoutine;
    // Numbers the payload requests; a reply for any but the pending one is dropped.
    uint64_t m_lastRequest = 0;
    uint64_t m_pendingRequest = 0;
};
BOOST_DESCRIBE_STRUCT(PromoCodeManager::PromoCodeData, (),
                      (appVersion, codeId, testCode, restoration, boardIds, keys, coins, characterIds))
