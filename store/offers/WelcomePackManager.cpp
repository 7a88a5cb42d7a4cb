/*
 * Decides whether the welcome pack is on offer from the save, the clock and board ownership. One
 * stored start time carries the offer, with MIN_DATE_TIME meaning not started. Asking whether the
 * pack is active can itself start it: the first such call for a qualifying player stores the time
 * and tells the store to rebuild.
 */
#include "store/offers/WelcomePackManager.h"

#include <algorithm>

#include "foundation/utilities/text/WholeNumber.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/BoardManager.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

namespace UI {

using Data::Managers::BoardManager;
using BoardId = Info::Boards::BoardId;

bool WelcomePackManager::welcomePackStarted() {
    return UserSave::welcomePackStartTime() != Tessal::CDateTime::MIN_DATE_TIME;
}

// A start at noon on Monday leaves zero at noon on Thursday and a negative span after that. The
// result has no meaning until welcomePackStarted is true.
TimeSpan WelcomePackManager::welcomePackTimeLeft() {
    return (UserSave::welcomePackStartTime() + TimeSpan::FromDays(WELCOME_PACK_DAYS_ACTIVE)) -
           Tessal::CDateTime::UtcNow();
}

bool WelcomePackManager::IsSecondDayOfPlay() {
    const DateTime installed = UserSave::firstInstallDate();
    if (installed == Tessal::CDateTime::MIN_DATE_TIME) return false;
    // Compares calendar days, not 24 hours: an install at 15:00 counts as the second day from the
    // next local midnight.
    return Tessal::CDateTime::Today() > installed.ToLocalTime();
}

std::string WelcomePackManager::GetFirstInstalledVersion() {
    return UserSave::firstInstalledVersion();
}

std::optional<std::vector<int32_t>> WelcomePackManager::ParseVersion(const std::string& version) {
    if (version.empty()) return std::nullopt;
    std::vector<int32_t> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        // The second argument of substr is a length: in "1.89.0" the second pass has start 2 and
        // dot 4, and takes two characters, "89".
        const std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const std::optional<int32_t> value = ParseWholeNumber<int32_t>(part, {.nonNegative = true});
        if (!value) return std::nullopt;
        parts.push_back(*value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::optional<std::vector<int32_t>> WelcomePackManager::ParseFirstInstalledVersion() {
    return ParseVersion(GetFirstInstalledVersion());
}

bool WelcomePackManager::FirstInstalledVersionIsAtLeast(const std::string& version) {
    const std::optional<std::vector<int32_t>> first = ParseFirstInstalledVersion();
    const std::optional<std::vector<int32_t>> least = ParseVersion(version);
    if (!first || !least) return false;
    const size_t length = std::max(first->size(), least->size());
    for (size_t i = 0; i < length; ++i) {
        // Numbers are compared, not text, so 1.100.0 is later than 1.89.0, and 1.89 equals 1.89.0.
        const int32_t a = i < first->size() ? (*first)[i] : 0;
        const int32_t b = i < least->size() ? (*least)[i] : 0;
        if (a != b) return a > b;
    }
    return true;
}

bool WelcomePackManager::CanWelcomePackStart() {
    bool engaged = true;
    const auto& outfits = InventorySave::unlockedOutfits();
    // Only players below all three marks need a further sign of engagement. A high score of 3500
    // is enough alone; 3000 needs the starboard, a second day or a high score beaten at least
    // twice.
    if (PlayerSave::highScore() <= 3499 && PlayerSave::currentMissionSet() <= 0 &&
        outfits.find(Characters::CharacterId::slick) == outfits.end()) {
        const auto& boards = InventorySave::unlockedBoards();
        engaged = std::find(boards.begin(), boards.end(), BoardId::starboard) != boards.end() || IsSecondDayOfPlay() ||
                  PlayerSave::timesHighScoreBeaten() > 1;
    }
    return !welcomePackStarted() && engaged;
}

void WelcomePackManager::StartWelcomePackIfNeeded() {
    if (!CanWelcomePackStart()) return;
    // Once this is stored CanWelcomePackStart is false, so later calls neither extend the days nor
    // raise the event again. It is stored before the event, so listeners already see the offer as
    // started.
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow());
    onStoreRefreshNeeded.Invoke();
}

bool WelcomePackManager::IsWelcomePackActive() {
    StartWelcomePackIfNeeded();
    if (!welcomePackStarted()) return false;
    const TimeSpan left = welcomePackTimeLeft();
    // At most the full three days: the offer shows at the instant it starts, and a
    // start time ahead of the clock (the clock was set back) does not count.
    if (left > TimeSpan() && left <= TimeSpan::FromDays(WELCOME_PACK_DAYS_ACTIVE) &&
        !BoardManager::IsBoardOwned(BoardId::starterPackBoard01) &&
        FirstInstalledVersionIsAtLeast(WELCOME_PACK_ACTIVE_FROM_VERSION))
        return true;
    // The debug switch overrides the time, ownership and version checks, but not the need for a
    // start time.
    return Globals::DEBUG_ENABLE_WELCOME_PACK;
}

bool WelcomePackManager::IsWelcomeBoardActive(BoardId boardId) {
    // The board is compared first, so asking about another board never starts the offer.
    return boardId == BoardId::starterPackBoard01 && IsWelcomePackActive();
}

// The board is locked again because owning it would end the offer at once.
void WelcomePackManager::ResetWelcomePack() {
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow());
    BoardManager::LockBoard(BoardId::starterPackBoard01);
}

} // namespace UI
