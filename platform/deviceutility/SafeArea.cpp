/*
 * Works out how much of the UI's top and bottom is covered by a notch or cutout, in the UI's own
 * units. The first query measures the device through SetOffsets and the result is kept, so later
 * queries only read shared state. A UI root should exist before that first query, because the
 * offsets are scaled by its height and stay 0 without one.
 */
#include "platform/deviceutility/SafeArea.h"

#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/core/Root.h"
#include "foundation/extensions/NumberExtensions.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/IOSViewController.h"

namespace Utilities {

using Tessal::Common::Extensions::NumberExtensions;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

namespace {
bool IsKindle() {
    return engine::Application::flavour() == engine::DeviceFlavour::Kindle || DeviceUtility::isKindleDevice();
}
} // namespace

bool SafeArea::IsRestricted() {
    return CheckForSafeAreaRestrictions();
}

int32_t SafeArea::OFFSET_TOP() {
    VerifyHasAssignedOffsets();
    return _offsetTop;
}

int32_t SafeArea::OFFSET_BOTTOM() {
    VerifyHasAssignedOffsets();
    return _offsetBottom;
}

void SafeArea::VerifyHasAssignedOffsets() {
    if (!_hasCheckedOnce) CheckForSafeAreaRestrictions();
}

bool SafeArea::CheckForSafeAreaRestrictions() {
    if (_hasCheckedOnce) return _isRestricted;
    _isRestricted = false;
    // A Kindle or a platform other than iOS and Android is never measured, so it stays
    // unrestricted.
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::IPhonePlayer)
        SetOffsets(_isRestricted, false);
    else if (platform == engine::RuntimePlatform::Android && !IsKindle())
        SetOffsets(_isRestricted, true);
    // Set even when SetOffsets gave up early, so its errors are logged once and not on every
    // query.
    _hasCheckedOnce = true;
    return _isRestricted;
}

void SafeArea::SetOffsets(bool& restrictionsWereDetected, bool isAndroid) {
    const int32_t top = isAndroid ? DeviceUtility::GetAndroidTopCutout() : IOSViewController::GetTopInsetInPoints();
    const int32_t bottom =
        isAndroid ? DeviceUtility::GetAndroidBottomCutout() : IOSViewController::GetBottomInsetInPoints();
    // Negative figures count as no inset. One positive side is enough to go on, and both sides are
    // then scaled.
    if (top <= 0 && bottom <= 0) {
        restrictionsWereDetected = false;
        return;
    }
    restrictionsWereDetected = true;
    // Must be in the same unit as the insets, pixels on Android and points on iOS, so that the
    // unit cancels out in the ratio.
    const int32_t deviceHeight = isAndroid ? engine::Screen::height() : IOSViewController::GetDeviceHeightInPoints();
    float uiHeight = 0.0f;
    if (const engine::ui::Root* root = engine::ui::Root::first())
        uiHeight = static_cast<float>(root->manualHeight());
    else
        SDebug::LogError("UIScreenController was not ready  for SafeArea! Are you attempting to use SafeArea way too "
                         "early in startup?");
    if (deviceHeight <= 0) {
        // Insets without a height cannot be scaled; the bands stay 0.
        SDebug::LogError("[SafeArea] the device reports insets but no height");
        return;
    }
    // With a top inset of 44, a device height of 812 and a UI height of 1624, the offset is 44 /
    // 812 × 1624 = 88. Dividing as floats matters, as an integer ratio would be 0.
    _offsetTop = NumberExtensions::RoundToInt(static_cast<float>(top) / static_cast<float>(deviceHeight) * uiHeight);
    _offsetBottom =
        NumberExtensions::RoundToInt(static_cast<float>(bottom) / static_cast<float>(deviceHeight) * uiHeight);
}

void SafeArea::ResetForTests() {
    _offsetTop = 0;
    _offsetBottom = 0;
    _isRestricted = false;
    // Clearing this flag is what makes the next query measure again.
    _hasCheckedOnce = false;
    PortraitUpsideDownIsAllowed = true;
}

} // namespace Utilities
