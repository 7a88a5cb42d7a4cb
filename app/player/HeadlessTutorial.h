#pragma once
#include "app/player/RunGesture.h"
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the automated player sees of the tutorial run, and the swipes it asks for: the
// swipe arrow that slides in front of the camera (pointing the way to swipe), the
// messages on the HUD's label, and the runner carried back to the last checkpoint
// after a crash. The game decides when the tutorial ends; this only reads what shows.
class HeadlessTutorial {
public:
    // What a tutorial run showed and how it went.
    struct Record {
        // The arrows in the order shown ("up", "left", ...), each answered or missed.
        std::vector<std::string> arrows;
        int32_t answered = 0;
        std::vector<std::string> messages;
        int32_t checkpointReturns = 0;
        // The run left the tutorial track and the save holds the tutorial as done.
        bool completed = false;
    };

    // At the start of each run; a run that starts on the tutorial track is watched.
    void RunStarted();
    bool Watching() const { return m_watching; }
    // Each frame of a watched run: notes what shows and, while an arrow newly shows,
    // the swipe it points to (once per showing).
    std::optional<RunGesture> Look();
    // The player answered the arrow last seen (false: it missed it).
    void Answered(bool answered);
    // The record of the watched run, taken at its end; none for a normal run.
    std::optional<Record> Take();

    // The swipe an arrow asks for, from its up direction in the camera's frame (x to
    // the right, y up on the screen).
    static RunGesture SwipeFor(float x, float y);
    static const char* Name(RunGesture gesture);

private:
    void NoteMessage();
    void NoteEnd();

    bool m_watching = false;
    Record m_record;
    engine::Ref<engine::GameObject> m_arrow;
    // The showing answered: the arrow stays up for its slide, and a new showing comes
    // in from hidden or points elsewhere.
    bool m_arrowUp = false;
    std::optional<RunGesture> m_shown;
    std::string m_lastMessage;
    Connection m_returned;
};
