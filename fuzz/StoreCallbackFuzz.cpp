// fuzz-links: store
// libFuzzer target: arbitrary text as the native store's callback messages: the
// field split, the product list, a failed purchase's message, a number, and a
// receipt's Base64. Oracles: fields join back to the text; a product list read has
// exactly the records its count says and no error; a failure keeps the purchase's
// fields and ends as completed only with the code 0; Base64 that decodes is the one canonical text of its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/loop/Debug.h"
#include "store/native/NativeStoreMessages.h"
#include "store/purchase/PurchaseVerifier.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // refused answers are logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using InAppPurchase::PurchaseVerifier;
    using InAppPurchase::Internal::NativeStoreMessages;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = NativeStoreMessages::Split(text);
    if (NativeStoreMessages::Join(fields, fields.size()) != text) std::abort();

    const NativeStoreMessages::ProductList list = NativeStoreMessages::ParseProductList(text);
    if (list.error.empty() && fields.size() != list.records.size() * 4 + 1) std::abort();
    if (!list.error.empty() && !list.records.empty()) std::abort();

    for (size_t purchaseFields : {3u, 4u}) {
        const NativeStoreMessages::Failure failure = NativeStoreMessages::ReadFailure(text, purchaseFields);
        // Only a code of 0, the store's own "done", ends a failure message as completed.
        const bool done = fields.size() == purchaseFields + 1 && NativeStoreMessages::ParseNumber(fields.back()) == 0;
        if ((failure.result == InAppPurchase::Internal::InternalPurchaseResult::Completed) != done) std::abort();
        if (text.find(failure.purchase) != 0) std::abort();
    }
    (void)NativeStoreMessages::ParseNumber(text);

    if (std::optional<std::string> bytes = PurchaseVerifier::DecodeBase64(text)) {
        if (PurchaseVerifier::EncodeBase64(*bytes) != text) std::abort();
    }
    return 0;
}
