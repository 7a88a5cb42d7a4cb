/*
 * Maps the platform the engine reports to the store id the catalogue uses, asking the device
 * utility only on Android, the one platform split between two stores here.
 */
#include "store/providers/InAppDevicePlatform.h"

#include "engine/loop/Application.h"
#include "platform/deviceutility/DeviceUtility.h"

InAppData::IapPlatform InAppDevicePlatform::Current() {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
        return DeviceUtility::isKindleDevice() ? InAppData::IapPlatform::Kindle : InAppData::IapPlatform::Android;
    case engine::RuntimePlatform::IPhonePlayer:
        return InAppData::IapPlatform::IOS;
    default:
        return InAppData::IapPlatform::Other;
    }
}
