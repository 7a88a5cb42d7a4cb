#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/Event.h"
#include "ui/framework/controller/IMessageLabel.h"

#include <string>
#include <string_view>

// The run's floating message label: a power-up's name in the large size when it
// starts, a queued message in the normal size. A message shows for 2 s, is
// squashed away over 0.2 s, and 0.5 s later the label empties, goes away and tells
// that it is free for the next message. A new message stops the fade of the one
// it replaces, so every message gets its whole time and only the last fade tells.
// The screen controller feeds it its queued messages and disables it while another
// screen than the run's shows; a message that was cut off that way stays hidden
// until the next one. Game time. Main thread only.
class UIMessageHelper : public engine::Behaviour, public IMessageLabel {
public:
    static constexpr int32_t kLargeFontSize = 30;
    static constexpr int32_t kNormalFontSize = 20;
    static constexpr float kShownSeconds = 2.0f;
    static constexpr float kSquashSeconds = 0.2f;
    static constexpr float kGoneSeconds = 0.5f;

    // ---- template values
    engine::Color shownColor = engine::Color::white();

    UIMessageHelper() = default;
    ~UIMessageHelper() override;

    // The scene's label; none before it is made and once it is destroyed.
    static UIMessageHelper* instance() { return _instance.get(); }
    // The label object under the parent, hidden until the first message.
    static UIMessageHelper* Create(engine::Transform& parent);

    void ShowMessage(std::string_view message, bool large) override;
    void SetTemporaryHidden(bool hidden);
    void DisableShowLabel() override;
    engine::ui::Label* label() const { return _made._label.get(); }

    // When a message has faded out and the label is free again.
    engine::FreshInCopies<Event<>> readyForNextMessage;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Fade();

    static inline engine::Ref<UIMessageHelper> _instance;
    // The label it made and whether a screen cut its message off; a copy makes its own.
    struct Made {
        engine::Ref<engine::ui::Label> _label;
        bool _wasPermanentlyHidden = false;
    };
    engine::FreshInCopies<Made> _made;
};
