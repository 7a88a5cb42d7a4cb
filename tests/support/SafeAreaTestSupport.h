#pragma once
#include "engine/loop/Application.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/IOSViewController.h"

#include <cstdint>

namespace devicetest {

// An iPhone whose view controller keeps bands of `topPoints` and `bottomPoints` clear
// on a screen `heightPoints` high: the safe area read after it (with a UI root) sees
// them. The view controller answers while this object lives; the engine's flavour
// stays iOS until the test sets another.
class NotchedPhone {
public:
    explicit NotchedPhone(int32_t topPoints = 30, int32_t bottomPoints = 20, int32_t heightPoints = 480) {
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        viewController.Register();
        viewController.answers["_GetTopInsetInPoints"] = topPoints;
        viewController.answers["_GetBottomInsetInPoints"] = bottomPoints;
        viewController.answers["_GetDeviceHeightInPoints"] = heightPoints;
        viewController.answers["_GetIsSimulator"] = false;
    }
    NotchedPhone(const NotchedPhone&) = delete;
    NotchedPhone& operator=(const NotchedPhone&) = delete;

    FakeJavaClass viewController{
        IOSViewController::NATIVE_CLASS,
        {},
        {"_GetTopInsetInPoints", "_GetBottomInsetInPoints", "_GetDeviceHeightInPoints", "_GetIsSimulator"}};
};

} // namespace devicetest
