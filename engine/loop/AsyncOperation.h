#pragma once
#include "engine/loop/Event.h"

#include <cstdint>

namespace engine {

// Progress of a long operation (scene loads); routines can wait for it.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    int32_t priority() const { return m_priority; }
    void SetPriority(int32_t priority) { m_priority = priority; }
    Event<AsyncOperation&> completed;

    // For the operation's producer.
    void SetProgress(float progress) { m_progress = progress; }
    void Complete();

private:
    float m_progress = 0;
    bool m_done = false;
    bool m_allowActivation = true;
    int32_t m_priority = 0;
};

} // namespace engine
