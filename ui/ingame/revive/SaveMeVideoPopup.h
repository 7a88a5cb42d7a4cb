#pragma once
#include "ads/rewardedvideo/VideoButtonPayload.h"
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"

// "SaveMeVideoPopup": opened from the revive offer when the player asks for the
// video before one is cached (with the always-on video button). It plays the revive
// video as soon as one is cached; the video's end, a failure to show it and its
// overlay closed by hand all revive after the countdown. Its close button, the back
// key and a video dismissed before it paid out return to a fresh "SaveMePopup".
// Main thread only.
class RewardForVideoButton;

class SaveMeVideoPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<RewardForVideoButton> _videoButton;

    void Init() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override;
    // Waits for a video to be cached, then plays it.
    void Update() override;

    // Plays the cached revive video; nothing while none is cached.
    void PlayAdVideo();
    void OnCloseClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(SaveMeVideoPopup, _title, _videoButton);

private:
    void OnShowVideoFailure();
    void OnVideoOverlayClosed();
    void OnDismissedVideo();

    // The shown popup's button and what it listens to; a copy takes the template values only.
    struct Showing {
        VideoButtonPayload videoButtonPayload;
        bool shown = false;
        Connection videoFailed;
        Connection overlayClosed;
        Connection dismissed;
    };
    engine::FreshInCopies<Showing> _showing;
};
