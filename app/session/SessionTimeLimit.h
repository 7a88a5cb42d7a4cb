#pragma once
#include <cstdint>

// The session's bound on simulated time: each run ends within its ten minutes from
// its start (a run that does not has the session fail), and the whole session, with
// its start-up, menus and visits around the runs, within as much again for each run,
// a bound for a menu flow that goes round without ever stalling on one screen.
class SessionTimeLimit {
public:
    static constexpr double kRunSeconds = 10 * 60;

    explicit SessionTimeLimit(int32_t runs) : m_sessionSeconds(2 * kRunSeconds * (runs > 0 ? runs : 1)) {}

    void RunStarted() {
        m_inRun = true;
        m_runSeconds = 0;
        ++m_runs;
    }
    void RunEnded() { m_inRun = false; }
    // One frame of simulated seconds; false once the run in play or the session is out of time.
    bool Tick(double seconds) {
        m_seconds += seconds;
        if (m_inRun) m_runSeconds += seconds;
        if (m_inRun && m_runSeconds > kRunSeconds) m_overRun = m_runs;
        return !outOfTime();
    }
    bool outOfTime() const { return m_overRun > 0 || m_seconds > m_sessionSeconds; }
    // The run (from 1) that did not end within its time; 0 when none.
    int32_t overRun() const { return m_overRun; }

private:
    double m_sessionSeconds;
    double m_seconds = 0;
    double m_runSeconds = 0;
    bool m_inRun = false;
    int32_t m_runs = 0;
    int32_t m_overRun = 0;
};
