/*
 * Draws a full-screen box in place of a real ad and reports how it ended. ShowInterstitial and
 * ShowVideo choose what is up, and OnGUI, run by the GUI pass while the component is enabled,
 * draws it, counts a video down and raises the finished and dismissed events.
 */
#include "ads/setup/DebugAdGUI.h"

#include "engine/gui/GUI.h"
#include "engine/loop/GuiPass.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Screen.h"

#include <limits>
#include <sstream>

namespace Tessal::Common::Ads {

namespace {

const engine::Color kInterstitialColour(1.0f, 0.92f, 0.016f, 1.0f);
const engine::Color kVideoColour(0.0f, 1.0f, 0.0f, 1.0f);

// Stream formatting drops trailing zeros: 4.5 prints as 4.5 and 5 as 5, where std::to_string would
// give six decimals.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

void DebugAdGUI::OnEnable() {
    // The callback captures this, so OnDisable has to remove it before the object goes away.
    engine::GuiPass::Add(*this, [this] { OnGUI(); });
}

void DebugAdGUI::OnDisable() {
    engine::GuiPass::Remove(*this);
}

void DebugAdGUI::SetGuiProperties(int32_t closeButtonSize, int32_t textFontSize) {
    _closeButtonSize = closeButtonSize;
    _textFontSize = textFontSize;
}

void DebugAdGUI::ShowInterstitial(const AdCacheSlotInfo* adSlot, const AdLocationInfo* adLocation,
                                  std::string adProvider) {
    _showInterstitial = true;
    // OnGUI tests the interstitial flag first, so the two flags are kept exclusive; a leftover one
    // would hide a video.
    _showVideo = false;
    _adProvider = std::move(adProvider);
    adCacheSlotInfo = adSlot;
    adLocationInfo = adLocation;
}

void DebugAdGUI::ShowVideo(const AdCacheSlotInfo* adSlot, const AdLocationInfo* adLocation, std::string adProvider) {
    _showVideo = true;
    _showInterstitial = false;
    _adProvider = std::move(adProvider);
    adCacheSlotInfo = adSlot;
    adLocationInfo = adLocation;
    // Each video starts from the full length, even when it replaces one half played.
    _timeLeftForVideo = static_cast<float>(VIDEO_LENGTH);
}

// A square in the top right corner: on a screen 1080 wide, size 100 puts its left edge at 980. It
// is drawn after the box so that it lies on top.
bool DebugAdGUI::CloseButton() {
    const float size = static_cast<float>(_closeButtonSize);
    engine::GUILayout::BeginArea(engine::Rect(static_cast<float>(engine::Screen::width()) - size, 0.0f, size, size));
    const bool pressed = engine::GUILayout::Button(CLOSE_LABEL);
    engine::GUILayout::EndArea();
    return pressed;
}

void DebugAdGUI::OnGUI() {
    // Colour and depth are shared GUI state, saved here and put back for whatever draws next.
    const engine::Color colour = engine::GUI::color();
    const int32_t depth = engine::GUI::depth();
    // Above everything else.
    engine::GUI::SetDepth(std::numeric_limits<int32_t>::min());
    const engine::Rect screen(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    if (_showInterstitial) {
        engine::GUI::SetColor(kInterstitialColour);
        _text = "Interstitial from " + _adProvider;
        engine::GUILayout::BeginArea(screen, _text, "box");
        engine::GUILayout::EndArea();
        if (CloseButton()) {
            _showInterstitial = false;
            dismissedAd.Invoke(AdType::Interstitial);
        }
    } else if (_showVideo) {
        engine::GUI::SetColor(kVideoColour);
        _text = "Video from " + _adProvider + "\n" + Number(_timeLeftForVideo);
        engine::GUILayout::BeginArea(screen, _text, "box");
        engine::GUILayout::EndArea();
        // Unscaled time keeps the countdown independent of the game's time scale. With 0.01 left
        // and a step of 0.016 the rest is below zero, so the video ends in this pass and no close
        // button is drawn.
        _timeLeftForVideo -= engine::Time::unscaledDeltaTime();
        if (_timeLeftForVideo <= 0.0f) {
            _showVideo = false;
            // Finished goes out before dismissed, since the revive offer takes a dismissal that
            // precedes the payout as unpaid. Closing early raises the dismissal alone.
            finishedWatchingVideo.Invoke();
            dismissedAd.Invoke(AdType::Video);
        } else if (CloseButton()) {
            _showVideo = false;
            dismissedAd.Invoke(AdType::Video);
        }
    } else {
        // Nothing is up, so the colour was not touched and the depth alone needs restoring.
        engine::GUI::SetDepth(depth);
        return;
    }
    engine::GUI::SetColor(colour);
    engine::GUI::SetDepth(depth);
}

} // namespace Tessal::Common::Ads
