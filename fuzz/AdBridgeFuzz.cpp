// fuzz-links: ads
// libFuzzer target: arbitrary text as the ad bridge's callback body. Oracles: the
// ad type read is one the game knows; what reads, written back as a callback body,
// reads again to the same placement and type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/providers/AdBridge.h"
#include "engine/loop/Debug.h"
#include "storage/json/text/TessalJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tessal::Common::Serialization::Parsing::TessalJson;
    using Tessal::Common::Serialization::Parsing::ValueRef;
    using Tessal::Monetization::AdBridgeCommon::CallbackMessage;
    const std::optional<CallbackMessage> message =
        CallbackMessage::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!message) return 0;
    if (message->adType != AdType::Interstitial && message->adType != AdType::Video) std::abort();
    auto body = std::make_shared<storage::ValueDict>();
    body->Add("placementId", storage::Value(message->placementId));
    body->Add("adType", storage::Value(message->adType == AdType::Video ? "Video" : "Interstitial"));
    const std::string written = TessalJson::Serialize(ValueRef::Of(storage::Value(body)), nullptr, false);
    const std::optional<CallbackMessage> again = CallbackMessage::Read(written);
    if (!again || again->placementId != message->placementId || again->adType != message->adType) std::abort();
    return 0;
}
