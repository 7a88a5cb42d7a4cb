#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/MysteryBox.h"
#include "storage/save/AppRefresh.h"
#include "ui/framework/hooks/WordHuntLetters.h"

// The daily word: downloaded once a day from the legacy services ("key" posted
// over verified https to fnk_dailyquests2.php), checked by the SHA-1 the service
// signs with (fields, the request key and the build's salt; the salt is never
// logged), then kept in the save with its found letters as a 32-bit mask, its
// expiry and the streak of days solved in a row. A word empty or longer than 31
// letters is refused. At most one request goes out in any 120 seconds. Main thread.
class WordHuntManager {
public:
    enum class WordHuntServerData : int32_t {
        wordIndex = 0,
        dailyWord = 1,
        year = 2,
        checksum = 3,
        month = 4,
        day = 5,
        hour = 6,
        minute = 7,
        second = 8,
        expireSeconds = 9
    };
    enum class WordHuntRewardType : int32_t { Coins = 0, MysteryBox = 1 };
    struct WordHuntReward {
        WordHuntRewardType type = WordHuntRewardType::Coins;
        int32_t coins = 0;
        MysteryBox::Type mysteryBoxType = MysteryBox::Type::Normal;
    };
    struct WordHuntPayload {
        bool todayCompleted = false;
        int32_t activeDayIndex = 0;
    };

    static constexpr const char* kPath = "/fnk_dailyquests2.php";
    static constexpr double kRequestGateSeconds = 120;
    static constexpr size_t kMaxWordLetters = 31;
    static constexpr size_t kMaxReplyBytes = 4096;
    static const std::vector<WordHuntReward>& REWARDS();

    // The screen controller's letter banner listens to it (the hook's event itself).
    static inline engine::Event<>& OnPickedUpLetter = WordHuntLetters::OnPickedUpLetter;
    static inline engine::Event<int32_t> OnDailyLetterCoinsRewarded;

    static WordHuntManager& instance();
    static void ResetForTests();

    void DownloadDaily();
    void DownloadDailyIfExpired();
    bool IsAllowedToMakeRequest(DateTime now) const;
    // False, with an error, for a reply that fails the checks; nothing is then stored.
    bool LoadFromRawData(const std::vector<std::string>& fields);
    static bool SHA1HashCheck(const std::vector<std::string>& fields, const std::string& key);
    // The answer's fields, split at each ';'.
    static std::vector<std::string> SplitFields(std::string_view body);
    // The server's time in the answer; none, with an error, when its fields form no date.
    static std::optional<DateTime> ServerTimeOf(const std::vector<std::string>& fields);
    // Whether a lifetime from that instant ends within the calendar.
    static bool ExpiryFits(DateTime from, int64_t secondsLeft);
    void PickedupLetter(char letter);
    bool IsDailyWordComplete() const;
    char GetNewDailyLetter() const;
    bool IsActiveDailyLetterEvent() const { return GetNewDailyLetter() != 0; }
    bool HasTimeLeft() const;
    int32_t GetWordHuntDaysInARow(bool& todayCompleted) const;
    WordHuntPayload GetWordHuntPayload() const;
    static WordHuntReward GetRewardForDay(int32_t dayIndex);
    void CheckIfWeShouldRemoveProgressForDailyQuestInRow() const;

    // The requests sent so far (tests and the tester panel).
    int32_t requestsSent() const { return m_requestsSent; }
    bool downloading() const { return m_downloading; }

private:
    WordHuntManager();

    engine::Routine DownloadDailyCoroutine();
    void AutoSyncer(const std::string& screenName);
    void AppHasRefreshed(RefreshType refreshType);
    void InitWordHunt(std::string word, int64_t secondsLeft);
    void PayOut();
    static void LogError(const std::string& message);

    std::optional<std::vector<std::string>> _lastRawData;
    DateTime _lastRequestTime;
    bool m_downloading = false;
    int32_t m_requestsSent = 0;
    engine::Connection m_screenChanged;
    engine::Connection m_refreshed;
};
