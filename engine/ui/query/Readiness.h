#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whether the interface is settled enough to be tapped: tests and the automated
// player wait for it. Four things make it busy:
//  - input locks, each with a holder's name: while one is held, new touches are
//    ignored (engine/ui/input/EventSystem.h);
//  - running tweens and springs (engine/ui/tweens/, engine/ui/controls/), and scroll
//    views still gliding;
//  - screen transitions that the screen framework registers by name;
//  - widget animations of the UI framework that run to an end (a clip played once).
// Endless animations (pulses, blinks, looping clips) are counted too, but never keep
// the interface busy: they would never let it be ready. Main thread only.
namespace engine::ui {

class Readiness {
public:
    // A held input lock; releasing (or destroying) the handle lifts it.
    class [[nodiscard]] InputLock {
    public:
        InputLock() = default;
        InputLock(InputLock&& other) noexcept;
        InputLock& operator=(InputLock&& other) noexcept;
        InputLock(const InputLock&) = delete;
        InputLock& operator=(const InputLock&) = delete;
        ~InputLock() { Release(); }
        void Release();
        bool held() const { return m_id != 0; }

    private:
        friend class Readiness;
        explicit InputLock(uint64_t id) : m_id(id) {}
        uint64_t m_id = 0;
    };

    static InputLock LockInput(std::string holder);
    static bool inputLocked();
    // Holders of the locks now held, in the order they were taken.
    static std::vector<std::string> inputLockHolders();

    // Transitions are counted by name: each Begin needs its End. An End without a
    // Begin is logged and ignored.
    static void BeginTransition(std::string_view name);
    static void EndTransition(std::string_view name);
    // Names of the transitions running, once per Begin still open.
    static std::vector<std::string> transitions();

    // A widget animation that is running; ending (or destroying) the handle ends it.
    class [[nodiscard]] RunningAnimation {
    public:
        RunningAnimation() = default;
        RunningAnimation(RunningAnimation&& other) noexcept;
        RunningAnimation& operator=(RunningAnimation&& other) noexcept;
        RunningAnimation(const RunningAnimation&) = delete;
        RunningAnimation& operator=(const RunningAnimation&) = delete;
        ~RunningAnimation() { End(); }
        void End();
        bool running() const { return m_generation != 0; }

    private:
        friend class Readiness;
        RunningAnimation(uint64_t generation, bool endless) : m_generation(generation), m_endless(endless) {}
        uint64_t m_generation = 0;
        bool m_endless = false;
    };

    static RunningAnimation StartAnimation(bool endless);
    // Widget animations running, endless ones included.
    static int32_t runningAnimations();
    static int32_t endlessAnimations();

    // Tweens and springs that are running.
    static int32_t runningTweens();
    // Scroll views that glide or spring back.
    static int32_t movingScrollViews();

    static bool IsReady();
    // "ready", or what keeps the interface busy ("locked by Popup; 2 tweens; ...").
    static std::string Describe();

    static void ResetForTests();
};

} // namespace engine::ui
