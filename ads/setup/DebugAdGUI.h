#pragma once
#include "ads/setup/AdCacheSlotInfo.h"
#include "ads/setup/AdLocationInfo.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"

#include <cstdint>
#include <string>

// The full-screen stand-in for an ad of the debug provider, drawn in the GUI pass:
// a yellow interstitial until its "X" is pressed, or a green video that counts down
// 5 seconds of real time (per pass) and can be closed early. Closing raises
// dismissedAd; a video run to its end raises finishedWatchingVideo first.
namespace Tessal::Common::Ads {

class DebugAdGUI : public engine::Behaviour {
public:
    static constexpr int32_t DEFAULT_CLOSE_BUTTON_SIZE = 60;
    static constexpr int32_t VIDEO_LENGTH = 5;
    static constexpr int32_t DEFAULT_TEXT_FONT_SIZE = 20;
    static constexpr const char* CLOSE_LABEL = "X";

    void SetGuiProperties(int32_t closeButtonSize, int32_t textFontSize);
    void ShowInterstitial(const AdCacheSlotInfo* adSlot, const AdLocationInfo* adLocation, std::string adProvider);
    void ShowVideo(const AdCacheSlotInfo* adSlot, const AdLocationInfo* adLocation, std::string adProvider);

    bool isShowingVideo() const { return _showVideo; }
    bool isShowingInterstitial() const { return _showInterstitial; }
    float timeLeftForVideo() const { return _timeLeftForVideo; }
    int32_t closeButtonSize() const { return _closeButtonSize; }
    int32_t textFontSize() const { return _textFontSize; }
    // The text the last pass drew.
    const std::string& text() const { return _text; }

    const AdCacheSlotInfo* adCacheSlotInfo = nullptr;
    const AdLocationInfo* adLocationInfo = nullptr;
    Event<> finishedWatchingVideo;
    Event<AdType> dismissedAd;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGUI();
    bool CloseButton();

    bool _showVideo = false;
    bool _showInterstitial = false;
    std::string _adProvider;
    float _timeLeftForVideo = 0.0f;
    int32_t _closeButtonSize = DEFAULT_CLOSE_BUTTON_SIZE;
    int32_t _textFontSize = DEFAULT_TEXT_FONT_SIZE;
    std::string _text;
};

} // namespace Tessal::Common::Ads
