/*
 * Samplers answer once per frame whether a sample is due. The timed ones add up frame time and
 * subtract an interval when it is reached; the event-driven one turns interface events into a flag
 * that the next update consumes.
 */
#include "platform/automation/MetricSamplers.h"

#include "platform/hooks/AutomationGame.h"

namespace Tessal::Common::Automation {

bool IntervalSampler::Update(float unscaledDeltaTime) {
    _timeSinceLastSample += unscaledDeltaTime;
    if (_timeSinceLastSample < _sampleInterval) return false;
    // With an interval of 0.5, a frame of 1.2 leaves 0.7, so the next frame samples again.
    _timeSinceLastSample -= _sampleInterval;
    return true;
}

bool InGameIntervalSampler::Update(float unscaledDeltaTime) {
    if (AutomationGame::IsInstantiated() && AutomationGame::IsInGame())
        return IntervalSampler::Update(unscaledDeltaTime);
    _timeSinceLastSample = 0;
    return false;
}

void ScreenOpenedSampler::Initialize() {
    _navigated = AutomationGame::OnNavigatedToScreen.Subscribe([this](std::string_view screen) {
        if (screen != kIngameScreen) _shouldSample = true;
    });
    _popupShown = AutomationGame::OnPopupShown.Subscribe([this](std::string_view popup) {
        if (!popup.empty()) _shouldSample = true;
    });
}

void ScreenOpenedSampler::Cleanup() {
    _navigated = {};
    _popupShown = {};
    _shouldSample = false;
}

bool ScreenOpenedSampler::Update(float) {
    const bool sample = _shouldSample;
    // Reading clears the request, so one event cannot trigger two samples.
    _shouldSample = false;
    return sample;
}

} // namespace Tessal::Common::Automation
