#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The main menu's button slides: each button slides in once per screen instance,
// 0.5 s on game time (the tour button and the bottom row from above and below, the
// event button from the left, the offer column from the right), counts as completed
// when it is in place, and may be cut short in place. The tour button's slide allows
// the other slides. The slides run on the owner, so a hidden menu stops them. Owned
// and called by the front screen. Main thread only.

enum class FrontAnimatingButton : int32_t {
    MyTourButton = 0,
    BottomMenuButtons = 1,
    EventButton = 2,
    QuickVideoButton = 3,
    OfferwallButton = 4,
    BoardBundleButton = 5,
    FirstPurchaseBonusButton = 6,
    PromotionButton = 7,
    WelcomePackButton = 8,
    TokenMysteryBoxButton = 9
};
inline constexpr size_t kFrontAnimatingButtonCount = 10;

// What the slides ask of the front screen.
class FrontButtonSlidesHost {
public:
    virtual engine::GameObject* ButtonObject(FrontAnimatingButton button) const = 0;
    virtual void AlignColumns() = 0;
    // A slide has ended with its button in place.
    virtual void CompleteAnimation(FrontAnimatingButton button) = 0;
    // The tour button's slide has ended: the intro is over.
    virtual void OnAnimationsComplete() = 0;

protected:
    ~FrontButtonSlidesHost() = default;
};

class FrontButtonSlides {
public:
    using Button = FrontAnimatingButton;

    static constexpr float TOP_SLIDEIN_BUTTON_START_OFFSET = 70.0f;
    static constexpr float BOTTOM_SLIDEIN_BUTTON_START_OFFSET = -110.0f;
    static constexpr float LEFT_SLIDEIN_BUTTON_START_OFFSET = -60.0f;
    static constexpr float RIGHT_SLIDEIN_BUTTON_START_OFFSET = 60.0f;
    static constexpr float SLIDE_DURATION = 0.5f; // seconds of game time

    // The insets' offsets are the front screen's, set as it is made.
    FrontButtonSlides(engine::Behaviour& owner, FrontButtonSlidesHost& host, const float& safeAreaTopOffset,
                      const float& safeAreaBottomOffset)
        : _owner(owner), _host(host), _safeAreaTopOffset(safeAreaTopOffset),
          _safeAreaBottomOffset(safeAreaBottomOffset) {}
    FrontButtonSlides(const FrontButtonSlides&) = delete;
    FrontButtonSlides& operator=(const FrontButtonSlides&) = delete;

    void Start(Button button);
    // Counts the slide as completed, its button no longer sliding.
    void MarkCompleted(Button button);
    void Reset(Button button);
    bool HasCompleted(Button button) const;
    bool Sliding(Button button) const;
    void ForgetCompleted() { _completedButtonAnimations.clear(); }
    // Puts every sliding button in place and counts its slide as completed.
    void SkipAll();
    bool AnyAnimating() const { return !_isButtonAnimatingNow.empty(); }
    void ClearAnimating() { _isButtonAnimatingNow.clear(); }
    void StopAll();
    bool allowed() const { return _animationsAllowed; }

private:
    engine::Routine AnimateButton(Button button, float offset, bool horizontal);
    engine::Routine AnimateSlideInButton(engine::Ref<engine::Transform> transform, float start, float end,
                                         bool horizontal);
    void SkipAnimationTween(Button button);

    engine::Behaviour& _owner;
    FrontButtonSlidesHost& _host;
    const float& _safeAreaTopOffset;
    const float& _safeAreaBottomOffset;
    std::array<engine::RoutineHandle, kFrontAnimatingButtonCount> _buttonRoutines;
    std::vector<Button> _completedButtonAnimations;
    std::vector<Button> _isButtonAnimatingNow;
    bool _animationsAllowed = false;
};
