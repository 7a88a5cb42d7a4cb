#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"

// "CountdownPopup": draws the shared countdown (CountdownPopupManager) over the
// frozen run: the localized starting text and the whole countdown seconds left
// (3, 2, 1), the number growing from 1× to 1.5× during its second. It closes itself
// when the countdown ends; hiding it stops a countdown that still runs. Its back
// key returns to the pause screen. Main thread only.

class CountdownPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _countdownStartingLabel;
    engine::Ref<engine::ui::Label> _countdownLabel;

    void Init() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override;
    void Update() override;

    // The popup's template under its registry name.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CountdownPopup, _countdownStartingLabel, _countdownLabel);

private:
    void OnCountdownEnded();
    void ClearLabels();

    // What a shown countdown measured and listens to; a copy takes the labels only.
    struct Counting {
        engine::Vector3 cachedCountdownLabelScale{0, 0, 0};
        bool inited = false;
        Connection countdownEnded;
    };
    engine::FreshInCopies<Counting> _counting;
};
