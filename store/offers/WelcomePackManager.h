#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/Boards.h"

namespace UI {

// The welcome pack: a one-time real-money offer of the starter board with coins,
// keys and hoverboards that an engaged new player sees for three days from the
// first time any view asks while the player qualifies. It ends when the days run
// out or the player owns the starter board; players who first installed a build
// before 1.89.0 never see it. Main thread only.
class WelcomePackManager {
public:
    static constexpr int32_t WELCOME_PACK_DAYS_ACTIVE = 3;
    // The first build that offers it, compared part by part.
    static constexpr const char* WELCOME_PACK_ACTIVE_FROM_VERSION = "1.89.0";
    static constexpr const char* welcomePackInAppID = "com.tessal.orvaneskarrows.welcomepacktier02";

    // The store screen rebuilds when next shown: the offer just started.
    static inline engine::Event<> onStoreRefreshNeeded;

    static bool welcomePackStarted();
    static TimeSpan welcomePackTimeLeft();
    static bool IsWelcomePackActive();
    static bool IsWelcomeBoardActive(Info::Boards::BoardId boardId);
    static void StartWelcomePackIfNeeded();
    static bool CanWelcomePackStart();
    static bool IsSecondDayOfPlay();
    static std::string GetFirstInstalledVersion();
    // The version's numeric parts ("2.0.0" is {2, 0, 0}); none when a part is no number.
    static std::optional<std::vector<int32_t>> ParseFirstInstalledVersion();
    // Whether the first installed version is at least the given one, part by part
    // (a missing part counts as 0); an unreadable version never is.
    static bool FirstInstalledVersionIsAtLeast(const std::string& version);
    // Tester operation: the offer starts again with its full three days.
    static void ResetWelcomePack();

    static std::optional<std::vector<int32_t>> ParseVersion(const std::string& version);
};

} // namespace UI
