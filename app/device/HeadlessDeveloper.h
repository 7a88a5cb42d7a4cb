#pragma once
#include <string>

// The headless game's tester options, set before the game starts as a tester's
// earlier session would have left them: an event from the event tester, which the
// special-event scheduler then runs, and a composed reward that every game over
// grants. A build for players has neither (the options are not offered).
namespace HeadlessDeveloper {

struct Options {
    std::string eventType;   // an event type's name; none when empty
    std::string celebration; // ORIGIN:TYPE:AMOUNT; none when empty
};

// The problem with a text, or the empty text when it reads.
std::string EventTypeProblem(const std::string& text);
std::string CelebrationProblem(const std::string& text);
// Before the game starts.
void Apply(const Options& options);
// ", event tester SuperMysteryBox, celebration tester MysteryBox coins 250" or empty.
std::string Summary();

} // namespace HeadlessDeveloper
