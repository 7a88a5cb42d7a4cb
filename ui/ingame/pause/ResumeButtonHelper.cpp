/*
 * Locks the resume button whenever the application goes to or comes back from the background, and
 * unlocks it after a wait. OnApplicationPause disables at once and, on the return, starts
 * WaitBeforeEnabling, which ends in EnableButton. Both switches change look, colour, text and
 * _guard.buttonEnabled together and do nothing when the button is already in that state.
 */
#include "ui/ingame/pause/ResumeButtonHelper.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "social/SocialManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/GlobalColors.h"

#include <string>

namespace {

// No SocialManager counts as not consolidated, so the iOS wait then runs to MAX_WAIT_TIME.
bool FriendsConsolidated() {
    const SocialManager* social = SocialManager::existing();
    return social && social->consolidatedFriendsCompleted();
}

void Tint(UIButtonOverlayOff* overlay, engine::Color color) {
    if (!overlay) return;
    if (engine::ui::Widget* fill = overlay->_fillSprite.get()) fill->SetColor(color);
}

} // namespace

ENGINE_REMAP_REFERENCES(ResumeButtonHelper, engine::Behaviour)

UIButtonOverlayOff* ResumeButtonHelper::OverlayHelper() {
    if (!_guard.cachedOverlayHelper) _guard.cachedOverlayHelper = gameObject()->GetComponent<UIButtonOverlayOff>();
    return _guard.cachedOverlayHelper.get();
}

void ResumeButtonHelper::DisableButton() {
    if (!_guard.buttonEnabled) return;
    UIButtonOverlayOff* overlay = OverlayHelper();
    // After the look's state: the state would put the scheme's colour back.
    if (overlay) overlay->GoToNotAvailableState();
    Tint(overlay, GlobalColors::FOOTER_BIG_WAIT_COLOR);
    _guard.buttonEnabled = false;
    if (engine::ui::Label* text = label.get()) text->SetText(Localization::Localized("RESUME_BUTTON_HELPER_WAIT"));
}

void ResumeButtonHelper::EnableButton() {
    if (_guard.buttonEnabled) return;
    UIButtonOverlayOff* overlay = OverlayHelper();
    if (overlay) overlay->GoToNormalState();
    Tint(overlay, GlobalColors::FOOTER_BIG_PLAY_RESUME_COLOR);
    _guard.buttonEnabled = true;
    if (engine::ui::Label* text = label.get()) text->SetText(Localization::Localized("PAUSE_UI_RESUME"));
}

void ResumeButtonHelper::OnApplicationPause(bool paused) {
    // Runs on the return too, so a return without a pause before it still locks the button.
    DisableButton();
    if (paused) return;
    // A second return starts the wait afresh; the older routine, if left running, would unlock the
    // button too early.
    if (_guard.waiting) StopCoroutine(_guard.waiting);
    _guard.waiting = {};
    if (gameObject()->activeInHierarchy()) _guard.waiting = StartCoroutine(WaitBeforeEnabling());
}

engine::Routine ResumeButtonHelper::WaitBeforeEnabling() {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    // An iOS device also waits for the friends list to be consolidated with the social
    // backend, for a while at most.
    const bool iOS = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    while (true) {
        co_yield engine::WaitForEndOfFrame{};
        const double waited = engine::Time::realtimeSinceStartupAsDouble() - start;
        // The minimum comes first: friends consolidated after 0.3 s still wait for the first frame
        // end at or past 1 s. If they never are, iOS unlocks at the first one at or past 5 s.
        if (waited < MIN_WAIT_TIME) continue;
        if (!iOS || waited >= MAX_WAIT_TIME || FriendsConsolidated()) break;
    }
    _guard.waiting = {};
    EnableButton();
}
