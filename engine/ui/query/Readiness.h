#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whether the interface is settled enough to be tapped: tests and the automated
// player wait for it. Three things make it busy:
//  - input locks, each with a holder's name: while one is held, new touches are
//    ignored (engine/ui/input/EventSystem.h);
//  - running tweens and springs (engine/ui/tweens/, engine/ui/controls/), and scroll
//    views still gliding;
//  - screen transitions that the screen framework registers by name.
// Main thread only.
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
