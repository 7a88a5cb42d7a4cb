/*
 * Checks the tester options' texts, applies them to the event and celebration testers and tells
 * which of them took effect. CelebrationProblem and Apply read a celebration through the same
 * parser, so a text the first accepts is one the second can use. Apply notes each tester it
 * switches on in one shared string, which Summary returns and which is empty until then. A release
 * build has stubs instead that refuse every text and apply nothing.
 */
#include "app/device/HeadlessDeveloper.h"

#ifndef RUNNER_RELEASE_BUILD
#include "devtools/celebration/CelebrationTester.h"
#include "devtools/common/EnumNames.h"
#include "devtools/events/EventTesterManager.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "progression/records/Boards.h"
#include "startup/records/Globals.h"

#include <optional>
#include <vector>
#endif

namespace HeadlessDeveloper {

#ifndef RUNNER_RELEASE_BUILD

namespace {

using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

struct Celebration {
    CelebrationRewardOrigin origin;
    CelebrationRewardType type;
    int32_t amount;
};

// The text is cut at its first two colons: "A:B:250" has them at 1 and 3, which gives "A", "B" and
// "250". A further colon stays in the amount's text. One part that does not parse makes the whole
// text unread, so no half-filled reward comes out.
std::optional<Celebration> ReadCelebration(const std::string& text) {
    const size_t first = text.find(':');
    // Without a first colon the search must not go on: npos + 1 wraps to 0 and would start over.
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const auto origin = DevTools::ParseMember<CelebrationRewardOrigin>(text.substr(0, first), false);
    const auto type = DevTools::ParseMember<CelebrationRewardType>(text.substr(first + 1, second - first - 1), false);
    const std::optional<int32_t> amount = ParseWholeNumber<int32_t>(text.substr(second + 1), {.nonNegative = true});
    if (!origin || !type || !amount) return std::nullopt;
    return Celebration{*origin, *type, *amount};
}

std::string& Applied() {
    static std::string summary;
    return summary;
}

} // namespace

std::string EventTypeProblem(const std::string& text) {
    if (DevTools::ParseMember<OvEventType>(text, true)) return {};
    return "not an event type (None, SpecialPowerBoard, SuperMysteryBox, ExpiredLimitedCharacter, BiggerJackpot, "
           "MysteryPowerup, ExpiredLimitedBoard, CharacterDay, CharacterName)";
}

std::string CelebrationProblem(const std::string& text) {
    if (ReadCelebration(text)) return {};
    return "not ORIGIN:TYPE:AMOUNT (a reward origin, a reward type, a whole number of 0 or more)";
}

void Apply(const Options& options) {
    // A repeated call starts afresh, so the summary tells only the latest one's testers.
    Applied().clear();
    if (!options.eventType.empty()) {
        const std::vector<std::string> characters = DevTools::MemberNames<Characters::CharacterId>();
        const std::vector<std::string> boards = Info::Boards::GetAllBoardNames();
        // The first character and board, as the tester popup offers them first.
        if (DevTools::EventTesterManager::Instance().UpdateInfo(options.eventType,
                                                                characters.empty() ? "" : characters.front(),
                                                                boards.empty() ? "" : boards.front(), "None", "24")) {
            Globals::DEBUG_USE_EVENT_TESTER = true;
            // Read back from the manager, so the summary names the type it holds and not the
            // option's text.
            Applied() +=
                ", event tester " + DevTools::MemberName(DevTools::EventTesterManager::Instance().GetEventType());
        }
    }
    // An empty text has no colon and reads as none, so it needs no check of its own; a malformed
    // one is skipped without a message.
    if (const std::optional<Celebration> celebration = ReadCelebration(options.celebration)) {
        DevTools::CelebrationTester::Reward& reward = DevTools::CelebrationTester::current();
        reward.CelebrationRewardOrigin = celebration->origin;
        reward.rewardType = celebration->type;
        reward.amount = celebration->amount;
        Globals::DEBUG_USE_CELEBRATION_TESTER = true;
        Applied() += ", celebration tester " + DevTools::MemberName(celebration->origin) + " " +
                     DevTools::MemberName(celebration->type) + " " + std::to_string(celebration->amount);
    }
}

std::string Summary() {
    return Applied();
}

#else

std::string EventTypeProblem(const std::string&) {
    return "not in a release build";
}
std::string CelebrationProblem(const std::string&) {
    return "not in a release build";
}
void Apply(const Options&) {}
std::string Summary() {
    return {};
}

#endif

} // namespace HeadlessDeveloper
