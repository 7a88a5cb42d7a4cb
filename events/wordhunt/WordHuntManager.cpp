/*
 * Fetches the daily word, keeps its progress and pays its reward. Screen changes and data
 * refreshes lead to DownloadDaily, whose reply must pass the checksum and LoadFromRawData before
 * InitWordHunt saves the word and its expiry. PickedupLetter then fills a bit mask, one bit per
 * letter, and a full mask leads to PayOut once per word. The streak is counted by the day of the
 * year on which the word expires, and it picks the reward. Word, mask, payout flag and streak live
 * in EventsSave, while the request gate and the last accepted reply are members here.
 */
#include "events/wordhunt/WordHuntManager.h"

#include "analytics/facade/Flurry.h"
#include "backend/http/WebClient.h"
#include "backend/http/requests/RequestExtensions.h"
#include "engine/loop/Debug.h"
#include "events/wordhunt/WordHuntKey.h"
#include "foundation/LazyInstance.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/hooks/DailyWordStreak.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/RemoteAddress.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "track/pickups/DailyLetterPickupManager.h"
#include "ui/framework/controller/UIScreenController.h"

#include <algorithm>
#include <memory>

namespace {

using namespace Tessal::Common::HTTP;
using namespace UI::Screens::RewardManagement;
using Box = ::MysteryBox::Type;

using Made = LazyInstance<WordHuntManager>;

// Does no bounds check: LoadFromRawData tests the number of fields before any field is read.
const std::string& Field(const std::vector<std::string>& fields, WordHuntManager::WordHuntServerData index) {
    return fields[static_cast<size_t>(index)];
}

} // namespace

// One entry per day of the streak, starting at index 0. GetRewardForDay repeats the last entry for
// longer streaks.
const std::vector<WordHuntManager::WordHuntReward>& WordHuntManager::REWARDS() {
    static const std::vector<WordHuntReward> rewards = {
        {WordHuntRewardType::MysteryBox, 0, Box::Normal}, {WordHuntRewardType::MysteryBox, 0, Box::Normal},
        {WordHuntRewardType::Coins, 1050, Box::Normal},   {WordHuntRewardType::Coins, 1500, Box::Normal},
        {WordHuntRewardType::MysteryBox, 0, Box::Super},
    };
    return rewards;
}

WordHuntManager& WordHuntManager::instance() {
    return Made::Get([] { return new WordHuntManager(); });
}

void WordHuntManager::ResetForTests() {
    Made::Reset();
}

WordHuntManager::WordHuntManager() {
    m_screenChanged =
        UIScreenController::OnChangedScreen.Subscribe([this](const std::string& screen) { AutoSyncer(screen); });
    m_refreshed = AppRefreshHandler::hasRefreshed.Subscribe([this](RefreshType type) { AppHasRefreshed(type); });
}

void WordHuntManager::LogError(const std::string& message) {
    engine::Debug::LogError("[WordHuntManager] " + message);
}

void WordHuntManager::DownloadDaily() {
    // One exchange at a time; a trigger during a running one is dropped, not queued.
    if (m_downloading) return;
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(DownloadDailyCoroutine());
}

void WordHuntManager::DownloadDailyIfExpired() {
    if (EventsSave::wordHuntTimeLeft().TotalSeconds() <= 0) DownloadDaily();
}

void WordHuntManager::AutoSyncer(const std::string& screenName) {
    if (screenName == "FrontScreen" || screenName == "GameOverScreen") DownloadDailyIfExpired();
}

// Inside the request gate the last accepted reply is loaded again instead of asking the server. If
// there is none yet, DownloadDaily is still called, but its coroutine ends at the same gate.
void WordHuntManager::AppHasRefreshed(RefreshType refreshType) {
    if (!AppRefreshHandler::HasFlag(refreshType, RefreshType::Data)) return;
    if (!IsAllowedToMakeRequest(Tessal::CDateTime::UtcNow()) && _lastRawData)
        LoadFromRawData(*_lastRawData);
    else
        DownloadDaily();
}

bool WordHuntManager::IsAllowedToMakeRequest(DateTime now) const {
    // Strictly more: at exactly kRequestGateSeconds the request is still refused.
    return (now - _lastRequestTime).TotalSeconds() > kRequestGateSeconds;
}

engine::Routine WordHuntManager::DownloadDailyCoroutine() {
    DateTime now = Tessal::CDateTime::UtcNow();
    if (!IsAllowedToMakeRequest(now)) co_return;
    std::string url = Globals::DAILY_QUEST_URL();
    // A build without the legacy services has no daily word.
    if (Globals::BASE_URL().empty()) co_return;
    // The reply's check is only as good as the channel: plain http is never used.
    if (!RemoteAddress::IsHttps(url)) {
        LogError("the daily word's address of this build is not an https address");
        co_return;
    }
    // Set before sending, so a failed exchange also uses up the gate. The returns above leave it
    // untouched, as nothing was sent.
    _lastRequestTime = now;
    std::string key = WordHuntKey::GenerateKey();
    std::shared_ptr<IRequest> request = WebClient::CreatePost(url);
    request = RequestExtensions::WithContent(request, std::optional<std::string>("key=" + key),
                                             "application/x-www-form-urlencoded");
    request = RequestExtensions::WithMaxResponseBytes(request, kMaxReplyBytes);
    m_downloading = true;
    ++m_requestsSent;
    SendOptions options;
    options.disableCache = true;
    engine::Routine send = WebClient::SendRequestCoroutine(request, {}, options);
    co_await std::move(send);
    // Cleared before the reply is judged, so that each return below leaves the next download
    // possible.
    m_downloading = false;
    std::shared_ptr<IResponse> response = request->response();
    if (request->state() != RequestState::Done || !response || response->status() < 200 || response->status() >= 300 ||
        !response->bytes()) {
        // A failed exchange stays silent; the next trigger past the gate tries again.
        co_return;
    }
    const std::vector<uint8_t>& bytes = *response->bytes();
    std::vector<std::string> fields =
        SplitFields(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Must come before LoadFromRawData, which checks the form of the fields but not where they
    // come from.
    if (!SHA1HashCheck(fields, key)) {
        LogError("DailyWord.DownloadDailyCoroutine: Checksum failed");
        co_return;
    }
    // Kept only after both checks passed, which is why AppHasRefreshed can load it again without
    // the key. The move comes last because loading still reads the fields.
    if (LoadFromRawData(fields)) _lastRawData = std::move(fields);
}

// Keeps empty fields, since the meaning of a field depends on its position: "a;;b" gives three
// fields, a trailing separator adds an empty one, and an empty body gives one empty field.
std::vector<std::string> WordHuntManager::SplitFields(std::string_view body) {
    std::vector<std::string> fields;
    size_t begin = 0;
    while (true) {
        size_t end = body.find(';', begin);
        fields.emplace_back(body.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return fields;
}

// Recomputes the digest over the fields with the key and the build's secret in the place of field
// 3, which carries the server's digest. As the key is new for each request, a reply made for
// another key does not match. Fields after index 9 are not covered by the digest.
bool WordHuntManager::SHA1HashCheck(const std::vector<std::string>& fields, const std::string& key) {
    if (fields.size() < 10) return false;
    std::string joined = fields[0] + fields[1] + fields[2] + key + BuildConfiguration::Get().dailyQuestSecret;
    for (size_t i = 4; i <= 9; ++i)
        joined += fields[i];
    // Sha1Hex writes lower case; the comparison accepts either case from the server.
    return Tessal::Common::Extensions::StringExtensions::EqualsIgnoreCase(WordHuntKey::Sha1Hex(joined), fields[3]);
}

bool WordHuntManager::LoadFromRawData(const std::vector<std::string>& fields) {
    if (fields.size() < 10) return false;
    const std::string& word = Field(fields, WordHuntServerData::dailyWord);
    // One bit of the found mask per letter.
    if (word.empty() || word.size() > kMaxWordLetters) {
        LogError("refused a daily word of " + std::to_string(word.size()) + " letters");
        return false;
    }
    std::optional<int64_t> secondsLeft = ParseWholeNumber<int64_t>(Field(fields, WordHuntServerData::expireSeconds));
    if (!secondsLeft) {
        LogError("refused a daily word without a valid lifetime");
        return false;
    }
    // The whole answer is checked before any of it is kept: a lifetime that runs past
    // the calendar would otherwise fail after the new word was saved.
    const std::optional<DateTime> serverTime = ServerTimeOf(fields);
    // Without a readable server time the last saved one is the base, the same value InitWordHunt
    // will then read.
    const DateTime from = serverTime ? *serverTime : UserSave::lastKnownServerTime();
    // InitWordHunt adds the lifetime to both clocks, the server's and the device's, so both sums
    // must fit.
    if (!ExpiryFits(from, *secondsLeft) || !ExpiryFits(Tessal::CDateTime::UtcNow(), *secondsLeft)) {
        LogError("refused a daily word whose lifetime of " + std::to_string(*secondsLeft) +
                 " seconds runs past the calendar");
        return false;
    }
    // Must precede InitWordHunt, which computes the saved expiry from lastKnownServerTime.
    if (serverTime) UserSave::SetLastKnownServerTime(*serverTime);
    InitWordHunt(word, *secondsLeft);
    return true;
}

// Returns nothing unless all six fields are whole numbers that form a real date and time. The
// caller then goes on with the saved server time, so a bad date alone does not refuse the word.
std::optional<DateTime> WordHuntManager::ServerTimeOf(const std::vector<std::string>& fields) {
    std::optional<int64_t> parts[6];
    const WordHuntServerData order[6] = {WordHuntServerData::year,   WordHuntServerData::month,
                                         WordHuntServerData::day,    WordHuntServerData::hour,
                                         WordHuntServerData::minute, WordHuntServerData::second};
    for (size_t i = 0; i < 6; ++i)
        parts[i] = ParseWholeNumber<int64_t>(Field(fields, order[i]));
    // The order matters: has_value() guards the dereferences, and year and month are checked
    // before DaysInMonth gets them. Day 30 of month 2 fails there.
    bool valid = std::all_of(std::begin(parts), std::end(parts), [](const auto& p) { return p.has_value(); }) &&
                 *parts[0] >= 1 && *parts[0] <= 9999 && *parts[1] >= 1 && *parts[1] <= 12 && *parts[2] >= 1 &&
                 *parts[2] <= DateTime::DaysInMonth(static_cast<int32_t>(*parts[0]), static_cast<int32_t>(*parts[1])) &&
                 *parts[3] >= 0 && *parts[3] < 24 && *parts[4] >= 0 && *parts[4] < 60 && *parts[5] >= 0 &&
                 *parts[5] < 60;
    if (!valid) {
        engine::Debug::LogError("DailyWord.CalculateAndSaveLastKnownServerTime: Was not able to parse the date "
                                "received from the server. Exception: the fields do not form a date");
        return std::nullopt;
    }
    return DateTime(static_cast<int32_t>(*parts[0]), static_cast<int32_t>(*parts[1]), static_cast<int32_t>(*parts[2]),
                    static_cast<int32_t>(*parts[3]), static_cast<int32_t>(*parts[4]), static_cast<int32_t>(*parts[5]),
                    DateTimeKind::Utc);
}

bool WordHuntManager::ExpiryFits(DateTime from, int64_t secondsLeft) {
    // One second of room for the tester's extra second.
    constexpr int64_t kMostSeconds = DateTime::MaxTicks / TimeSpan::TicksPerSecond - 1;
    // Bounds the lifetime before the multiplication, so the product cannot exceed MaxTicks in
    // size. Negative lifetimes pass as long as the sum stays within the calendar.
    if (secondsLeft > kMostSeconds || secondsLeft < -kMostSeconds) return false;
    const int64_t earliest = from.Ticks() + secondsLeft * TimeSpan::TicksPerSecond;
    const int64_t latest = earliest + TimeSpan::TicksPerSecond;
    return earliest >= DateTime::MinTicks && latest <= DateTime::MaxTicks;
}

// Saves the word and its expiry. The same word arriving again keeps its mask and payout flag and
// has just its expiry refreshed; a different word starts from nothing.
void WordHuntManager::InitWordHunt(std::string word, int64_t secondsLeft) {
    if (Globals::DEBUG_USE_DEBUG_DAILYWORD) {
        word = "Day";
        secondsLeft += 1;
    }
    if (EventsSave::wordHuntDailyWord() != word) {
        EventsSave::SetWordHuntDailyWord(word);
        EventsSave::SetWordHuntPayedOut(false);
        EventsSave::SetWordHuntUnlockedMask(IntMask(0));
    }
    // The pickups follow the word each frame; the manager takes its first letter now.
    if (!EventsSave::wordHuntPayedOut()) DailyLetterPickupManager::Instance()->UpdateLetter();
    TimeSpan left(secondsLeft * TimeSpan::TicksPerSecond);
    DateTime expire = UserSave::lastKnownServerTime() + left;
    // Two expiries are kept: this one by the device's clock, set on each load, and the one by
    // server time, whose day of the year drives the streak.
    EventsSave::wordHuntExpireDeviceTime = Tessal::CDateTime::UtcNow() + left;
    if (EventsSave::wordHuntExpireTime() != expire) EventsSave::SetWordHuntExpireTime(expire);
}

// Marks at most one place per pickup, the first one with this letter that is still open. In
// "LETTER" the first T sets bit 2 and the next T sets bit 3; a letter that is not needed changes
// nothing.
void WordHuntManager::PickedupLetter(char letter) {
    std::string word = EventsSave::wordHuntDailyWord();
    IntMask mask = EventsSave::wordHuntUnlockedMask();
    for (size_t i = 0; i < word.size() && i < kMaxWordLetters; ++i) {
        if (word[i] != letter || mask.Get(static_cast<int32_t>(i))) continue;
        mask.Set(static_cast<int32_t>(i), true);
        // Saved before the event, so its listeners read the new mask.
        EventsSave::SetWordHuntUnlockedMask(mask);
        OnPickedUpLetter.Invoke();
        break;
    }
    // Outside the loop, so a word that is complete but not yet paid is paid at the next pickup,
    // whichever letter that is.
    if (IsDailyWordComplete() && !EventsSave::wordHuntPayedOut()) PayOut();
}

void WordHuntManager::PayOut() {
    bool todayCompleted = false;
    // Must be read before the payout day is saved: after that, today would count as completed and
    // a broken streak would return its old count instead of 0.
    int32_t inRow = GetWordHuntDaysInARow(todayCompleted) + 1;
    EventsSave::SetWordHuntWordsInRow(inRow);
    EventsSave::SetWordHuntLastPayoutDayOfYear(EventsSave::wordHuntExpireTime().DayOfYear());
    // Raised after both saves, so listeners see the new streak.
    DailyWordStreak::OnDailyWordInRowChanged.Invoke();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::DailyQuests, 1, -1);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::DailyQuestInRow, 1, -1);
    // inRow already includes today, while the table starts at 0: after two words in a row inRow is
    // 3, and index 2 gives 1050 coins.
    WordHuntReward reward = GetRewardForDay(inRow - 1);
    UIScreenController* screens = UIScreenController::Instance();
    if (reward.type == WordHuntRewardType::MysteryBox) {
        CelebrationRewardOrigin origin = reward.mysteryBoxType == Box::Normal
                                             ? CelebrationRewardOrigin::MysteryBox
                                             : CelebrationRewardOrigin::SuperMysteryBox;
        RewardManager::AddRewardToUnlock(origin, Info::ObtainableItemSource::DailyLetters, std::nullopt, std::nullopt);
        if (screens) {
            SlideIn slideIn;
            slideIn.type = SlideInType::LettersCompleteMysteryBox;
            slideIn.mysteryBoxType = reward.mysteryBoxType;
            screens->QueueSlideIn(slideIn);
        }
        EventsSave::willShowSMBAfterDailyChallenge = true;
    } else if (reward.coins > 0) {
        InventorySave::IncreaseCoins(reward.coins, "WeeklyHunt");
        if (screens) {
            // The banner's coin row reads the amount set ahead of the request.
            screens->SetCoinRewardAmount(reward.coins);
            SlideIn slideIn;
            slideIn.type = SlideInType::LettersCompleteCoins;
            slideIn.value = reward.coins;
            screens->QueueSlideIn(slideIn);
        }
        OnDailyLetterCoinsRewarded.Invoke(reward.coins);
    }
    // Closes the word for PickedupLetter, which pays only while this flag is false; InitWordHunt
    // clears it when a new word comes.
    EventsSave::SetWordHuntPayedOut(true);
    Flurry::LogEventWithAParameter("Daily Challenge completed", "Id", EventsSave::wordHuntDailyWord());
}

bool WordHuntManager::IsDailyWordComplete() const {
    std::string word = EventsSave::wordHuntDailyWord();
    if (word.empty() || word.size() > kMaxWordLetters) return false;
    // A word of three letters expects 7, binary 111. Thirty-two letters are a case of their own
    // because shifting a 32-bit value by 32 is undefined.
    uint32_t expected = word.size() == 32 ? UINT32_MAX : (uint32_t{1} << word.size()) - 1;
    return static_cast<uint32_t>(static_cast<int32_t>(EventsSave::wordHuntUnlockedMask())) == expected;
}

char WordHuntManager::GetNewDailyLetter() const {
    return DailyLetterPickupManager::GetNewDailyLetter(EventsSave::wordHuntDailyWord(),
                                                       EventsSave::wordHuntUnlockedMask());
}

bool WordHuntManager::HasTimeLeft() const {
    return IsActiveDailyLetterEvent() && EventsSave::wordHuntTimeLeft().TotalSeconds() > 0;
}

// Returns the streak as it stands and reports through todayCompleted whether the current word's
// day is the last payout day. With a last payout on day 41, day 42 keeps the count and day 43
// gives 0. The saved count is not changed here; PayOut overwrites it, with 1 after a break.
int32_t WordHuntManager::GetWordHuntDaysInARow(bool& todayCompleted) const {
    int32_t today = EventsSave::wordHuntExpireTime().DayOfYear();
    int32_t last = EventsSave::wordHuntLastPayoutDayOfYear();
    todayCompleted = today == last;
    if (todayCompleted) return EventsSave::wordHuntWordsInRow();
    // The day after the last payout, also across the turn of the year.
    if (today == last + 1 || (today == 1 && last > 364)) return EventsSave::wordHuntWordsInRow();
    return 0;
}

WordHuntManager::WordHuntPayload WordHuntManager::GetWordHuntPayload() const {
    WordHuntPayload payload;
    int32_t inRow = GetWordHuntDaysInARow(payload.todayCompleted);
    // The index of the day to highlight: with a count of 3 it is 3 while today's word is open, and
    // 2 once it is paid, because the count then includes today. Counts above 5 are treated as 5.
    payload.activeDayIndex = std::clamp(inRow, 0, 5) - (payload.todayCompleted ? 1 : 0);
    return payload;
}

WordHuntManager::WordHuntReward WordHuntManager::GetRewardForDay(int32_t dayIndex) {
    const std::vector<WordHuntReward>& rewards = REWARDS();
    // Negative days become 0 before the cast, which would otherwise turn them into huge indexes.
    size_t index = static_cast<size_t>(std::max(dayIndex, 0));
    return rewards[std::min(index, rewards.size() - 1)];
}

// Clears the mission's progress when the streak is broken, but not on a day already paid, whatever
// the saved count says.
void WordHuntManager::CheckIfWeShouldRemoveProgressForDailyQuestInRow() const {
    bool todayCompleted = false;
    if (GetWordHuntDaysInARow(todayCompleted) == 0 && !todayCompleted)
        MissionsManager::Instance().RemoveProgressForThis(MissionTarget::DailyQuestInRow);
}
