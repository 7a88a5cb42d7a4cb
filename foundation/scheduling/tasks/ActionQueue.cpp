#include "foundation/scheduling/tasks/ActionQueue.h"

#include <vector>

namespace Tessal::Common::Utility {

ActionQueue::ActionQueue() : m_state(std::make_shared<State>()) {}

void ActionQueue::AddAction(Step action) {
    m_state->actionQueue.push_back(std::move(action));
}

void ActionQueue::AddAllActionsFromQueue(const ActionQueue& queue) {
    const std::list<Step> steps = queue.m_state->actionQueue; // a copy: the queue may be this one
    for (const Step& step : steps)
        m_state->actionQueue.push_back(step);
}

void ActionQueue::Clear() {
    m_state->actionQueue.clear();
    m_state->_running = false;
}

void ActionQueue::AddAndRunSequentially(Step action) {
    AddAction(std::move(action));
    RunSequentially();
}

void ActionQueue::RunSequentially(Done callback) {
    if (m_state->_running) return;
    m_state->_running = true;
    Next(m_state, ++m_state->run, callback);
}

void ActionQueue::Next(const std::weak_ptr<State>& weak, uint64_t run, const Done& callback) {
    std::shared_ptr<State> state = weak.lock();
    if (!state || state->run != run) return;
    if (state->actionQueue.empty()) {
        state->_running = false;
        if (callback) callback();
        return;
    }
    Step step = std::move(state->actionQueue.front());
    state->actionQueue.pop_front();
    auto reported = std::make_shared<bool>(false);
    try {
        step([weak, run, callback, reported] {
            *reported = true;
            Next(weak, run, callback);
        });
    } catch (...) {
        // A step that failed before reporting done ends the run.
        if (!*reported && state->run == run) {
            state->_running = false;
            ++state->run;
        }
        throw;
    }
}

void ActionQueue::RunParallel(Done callback) {
    State& state = *m_state;
    if (state._running) return;
    state._running = true;
    const size_t size = state.actionQueue.size();
    if (size < 1) {
        state._running = false;
        if (callback) callback();
        return;
    }
    // The steps leave the list before they run, so steps they append stay for a later run.
    std::vector<Step> steps;
    steps.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        steps.push_back(std::move(state.actionQueue.front()));
        state.actionQueue.pop_front();
    }
    const uint64_t run = ++state.run;
    auto reports = std::make_shared<size_t>(0);
    std::weak_ptr<State> weak = m_state;
    Done done = [weak, run, reports, size, callback] {
        std::shared_ptr<State> s = weak.lock();
        if (!s || s->run != run) return;
        if (++*reports == size) {
            s->_running = false;
            if (callback) callback();
        }
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i]) continue; // a missing step never reports, so the run never completes
        try {
            steps[i](done);
        } catch (...) {
            std::shared_ptr<State> s = weak.lock();
            if (s && s->run == run) {
                s->_running = false;
                ++s->run;
                // The steps not started yet go back to the front, in their order.
                s->actionQueue.insert(s->actionQueue.begin(), std::make_move_iterator(steps.begin() + i + 1),
                                      std::make_move_iterator(steps.end()));
            }
            throw;
        }
    }
}

} // namespace Tessal::Common::Utility
