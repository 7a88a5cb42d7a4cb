#pragma once
#include "foundation/Event.h"

#include <mutex>
#include <string>
#include <vector>

// The slot files' failed writes ("FileUtil Save Exception", "FileUtil SafeSave
// Exception") go out as named events of the analytics facade. Installed into
// FileUtil at start-up by the composition root; without it the files only log.
class FlurryFileEvents {
public:
    // Main thread.
    void Install();
    void Remove();
    // At once on the main thread. A worker's failure (the event log's writer saves
    // on one) waits for the next frame, as the facade is the main thread's alone.
    void Send(const std::string& eventName, const std::string& key, const std::string& value);

private:
    struct Pending {
        std::string eventName, key, value;
    };
    void SendPending();

    std::mutex m_mutex; // guards m_pending
    std::vector<Pending> m_pending;
    std::vector<Pending> m_sending; // main thread
    Connection m_frames;
};
