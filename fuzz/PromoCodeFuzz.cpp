// fuzz-links: progression
// libFuzzer target: arbitrary text as a promo code service's payload and as an
// amount. Oracles: an amount is never below zero; a payload that reads, written
// back as JSON, reads again to the same members.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/loop/Debug.h"
#include "progression/promocodes/PromoCodeManager.h"
#include "storage/json/text/TessalJson.h"

namespace {

bool Same(const PromoCodeManager::PromoCodeData& a, const PromoCodeManager::PromoCodeData& b) {
    return a.appVersion == b.appVersion && a.codeId == b.codeId && a.testCode == b.testCode &&
           a.restoration == b.restoration && a.boardIds == b.boardIds && a.keys == b.keys && a.coins == b.coins &&
           a.characterIds == b.characterIds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // refused answers are logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tessal::Common::Serialization::Parsing::TessalJson;
    using Tessal::Common::Serialization::Parsing::ValueRef;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::optional<int32_t> amount = PromoCodeManager::ParseAmount(text); amount && *amount < 0) std::abort();
    const std::optional<PromoCodeManager::PromoCodeData> payload = PromoCodeManager::ParsePayload(text);
    if (!payload) return 0;
    for (const std::string* amount : {&payload->keys, &payload->coins})
        if (std::optional<int32_t> read = PromoCodeManager::ParseAmount(*amount); read && *read < 0) std::abort();
    const std::string written = TessalJson::Serialize(ValueRef::Of(*payload), nullptr, false);
    const std::optional<PromoCodeManager::PromoCodeData> again = PromoCodeManager::ParsePayload(written);
    if (!again || !Same(*payload, *again)) std::abort();
    return 0;
}
