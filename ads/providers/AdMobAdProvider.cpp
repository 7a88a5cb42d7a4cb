/*
 * Drives AdMob through a native bridge: the provider makes the bridge on its first start, sends it
 * the start values and test device, then maps its events. The advertising identifier is requested
 * when the bridge is built and arrives later through a callback, so its hash may still be empty
 * when the provider starts.
 */
#include "ads/providers/AdMobAdProvider.h"

#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/StringUtility.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/Globals.h"
#include "storage/util/Checksum.h"

namespace EngineCommon::Tessal::Monetization::AdMob {

using ::Tessal::Common::Extensions::StringExtensions;

void AdMobCallbackReceiver::RegisterOwnCallbacks() {
    // The message text is ignored, so this callback does not depend on the JSON body the shared
    // ones read.
    Receive("OnInitializationFinished", [this](const std::string&) { OnInitializationFinished(); });
}

AdMobAdBridge::AdMobAdBridge(AbstractAdProvider* provider) : AdBridgeBase(provider) {
    // Build reads the platform table through a virtual method, which would not reach this class
    // from the base constructor.
    Build();
    // The answer may come after the bridge is gone: it then changes nothing.
    std::weak_ptr<bool> alive = _alive;
    ::Tessal::Common::Plugins::DeviceUtility::DeviceUtility::RequestAdvertisingIdentifierAsync(
        [this, alive](const std::string& advertisingId, bool, const std::string&) {
            // The expiry test comes first because `this` may no longer exist. An empty identifier
            // leaves the hash empty, which OnInitialize reports on iOS.
            if (alive.expired() || advertisingId.empty()) return;
            _hashedAdvertisingId = HashAdvertisingId(advertisingId);
        });
}

AdMobAdBridge::~AdMobAdBridge() = default;

std::string AdMobAdBridge::HashAdvertisingId(const std::string& advertisingId) {
    return ::Tessal::Common::Utility::StringUtility::ToHexString(
        ::Tessal::Common::Utility::Checksum::ComputeMD5(std::string_view(advertisingId)));
}

// Each entry pairs the receiver's scene object name with the native class. On a platform without
// an entry, Build logs an error and makes no receiver.
AdMobAdBridge::PlatformEntries AdMobAdBridge::adBridgePlatformDataEntries() const {
    return {
        {engine::RuntimePlatform::Android, {"AdMobAdBridgeAndroidReceiver", "com.tessal.admob.AdMobAdBridgeReceiver"}},
        {engine::RuntimePlatform::IPhonePlayer, {"AdMobAdBridgeIosReceiver", "AdMobAdBridgeReceiver"}},
    };
}

bool AdMobAdProvider::IsPlatformSupported(const AdDeviceFacts& device) {
    if (device.isIPhone()) return true;
    if (device.isAndroid()) return !device.kindle;
    return false;
}

void AdMobAdProvider::CheckPlatformSupport(const AdProviderConfiguration&) {
    SetSupported({AdType::Video, AdType::Interstitial}, IsPlatformSupported(AdDeviceFacts::Current()));
}

void AdMobAdProvider::OnInitialize(const AdProviderConfiguration&) {
    if (!_adMobAdBridge) _adMobAdBridge = std::make_unique<AdMobAdBridge>(this);
    // A borrowed pointer: the bridge owns the invoker, so it must not be used after the bridge is
    // destroyed.
    _methodInvoker = _adMobAdBridge->adBridgeMethodInvoker();
    const bool personalisedAds = !Info::AgeRestriction::isRestricted();
    // The cast drops the fraction: a width of 1334 gives 1067.2 and is sent as 1067.
    const int32_t width = static_cast<int32_t>(engine::Screen::width() * INTERSTITIAL_SCREEN_PROCENT_WIDTH);
    const int32_t height = static_cast<int32_t>(engine::Screen::height() * INTERSTITIAL_SCREEN_PROCENT_HEIGHT);
    _adMobAdBridge->Initialize({personalisedAds, width, height});

    const AdDeviceFacts device = AdDeviceFacts::Current();
    std::string testDeviceId;
    if (device.isAndroid()) {
        testDeviceId = StringExtensions::ToUpperInvariant(engine::SystemInfo::deviceUniqueIdentifier());
    } else if (device.isIPhone()) {
        // The stored hash is upper-case hex, so it is lowered here, while the Android identifier
        // is raised to upper case.
        testDeviceId = StringExtensions::ToLowerInvariant(_adMobAdBridge->hashedAdvertisingId());
        if (testDeviceId.empty())
            SDebug::LogError("The hashed advertising id haven't been received yet and will be empty.");
    }
    // Sent even when the identifier is empty; the error above does not stop the start.
    _methodInvoker->SetTestDeviceInformation(Globals::DEBUG, testDeviceId);

    // The bridge is made once, so its events are mapped once.
    if (!_initializationFinished.Connected()) {
        SubscribeListenersTo(*_adMobAdBridge);
        // Null when the bridge was built for a platform without a table entry.
        if (AdMobCallbackReceiver* receiver = _adMobAdBridge->adBridgeCallbackReceiver())
            _initializationFinished =
                receiver->onInitializationFinished.Subscribe([this] { FinishInitialization(true); });
    }
    // Comes last, so the event mapping is already in place when Android counts as started.
    if (device.isAndroid()) FinishInitialization(true);
}

void AdMobAdProvider::ShowVideo(const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo,
                                const std::string& cacheID) {
    // Stored before the native call, so the location is in place when the show's events arrive.
    // Without an invoker nothing is shown.
    _showVideoAdLocation = adLocationInfo;
    if (_methodInvoker) _methodInvoker->ShowVideoAd(cacheID);
}

void AdMobAdProvider::ShowInterstitial(const AdCacheSlotInfo*, const AdLocationInfo* adLocationInfo,
                                       const std::string& cacheID) {
    _showInterstitialAdLocation = adLocationInfo;
    if (_methodInvoker) _methodInvoker->ShowInterstitial(cacheID);
}

} // namespace EngineCommon::Tessal::Monetization::AdMob
