#pragma once
#include <string>
#include <string_view>

// The automated player's patience. Between runs, and in a run that does not go on
// (dead, paused), it waits on the interface: for a popup's control to take taps, a
// queue to empty, a screen to come. Waiting on the same screen and popup for longer
// than the bound, in simulated seconds, it gives up: the session ends as a quit
// does, the save written, with a message naming where it waited and exit status 1.
// Time spent with a network exchange in flight, or in a flow that waits on one
// (the tournament, the social login, cloud save), does not count: each has its own
// time-out; a run that goes on starts the wait afresh.
class StallWatch {
public:
    static constexpr double kGiveUpSeconds = 120;

    explicit StallWatch(double giveUpSeconds = kGiveUpSeconds) : m_giveUpSeconds(giveUpSeconds) {}

    // Another `seconds` waited where the interface shows `place`; true once the wait
    // there has lasted past the bound (and from then on).
    bool Waited(double seconds, std::string_view place);
    // The player got on: the run goes on, so the next wait starts from nothing.
    void Progressed();

    bool gaveUp() const { return m_gaveUp; }
    // Where the player waited last (where it gave up, once it did).
    const std::string& place() const { return m_place; }
    double waitedSeconds() const { return m_waited; }

private:
    double m_giveUpSeconds;
    std::string m_place;
    double m_waited = 0;
    bool m_gaveUp = false;
};

// The session's watch, stepped by the run driver each frame of an automated session.
namespace HeadlessStall {

// What the player did in a frame: played a run that goes on, waited with a network
// exchange in flight, or waited on the interface alone.
enum class Wait { Playing, Network, Interface };
// One frame of an automated session; gives up (message, quit) once the wait on the
// interface has lasted too long.
void Frame(Wait wait);
// The session ended because the player gave up waiting.
bool GaveUp();
// Where, for the report; empty when it did not give up.
std::string GaveUpOn();

} // namespace HeadlessStall
