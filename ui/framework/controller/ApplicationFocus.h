#pragma once
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

// The screen controller's view of the application's pause and focus: each goes to
// the background raises the pause events (and logs the popup left behind); at the
// end of the first frame after a return, a run still going gets the pause screen
// (unless the consumables popup is the one on top) and the resume event is raised.
// Off the editor a focus loss is a pause, and on Android it also stops a run's time.
// Part of UIScreenController; main thread only.
class PopupQueue;
class ScreenStack;

class ApplicationFocus {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // Through the controller's push rules.
        virtual void PushPauseScreen() = 0;
    };

    struct Owner {
        Host& host;
        const ScreenStack& screens;
        const PopupQueue& popups;
        Event<>& applicationPaused;
        Event<>& applicationResumed;
    };

    explicit ApplicationFocus(Owner owner) : m_owner(owner) {}
    ApplicationFocus(const ApplicationFocus&) = delete;
    ApplicationFocus& operator=(const ApplicationFocus&) = delete;

    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    // Runs for the controller's life, checking at the end of each frame.
    engine::Routine ResumeAtEndOfFrames();

    bool focused() const { return m_focused; }
    bool paused() const { return m_paused; }

private:
    void LogPause() const;

    Owner m_owner;
    bool m_focused = true;
    bool m_paused = false;
    bool m_resuming = false;
};
