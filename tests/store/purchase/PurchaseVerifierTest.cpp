/*
 * Checks that PurchaseVerifier takes a single base64 spelling of a signature: first DecodeBase64
 * on fixed texts, then Verify on receipts signed by a simulated store. The second test alters real
 * signatures through WithUnusedBitSet and passes over those without padding.
 */
#include "store/purchase/PurchaseVerifier.h"

#include "store/native/SimulatedStoreNatives.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using InAppPurchase::PurchaseProof;
using InAppPurchase::PurchaseVerifier;

TEST(PurchaseVerifier, OnlyTheCanonicalBase64OfAReceiptDecodes) {
    const struct {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"QQ==", "A"},          {"QUI=", "AB"},         {"QUJD", "ABC"},
        {"QR==", std::nullopt}, {"QUJ=", std::nullopt}, {"Q===", std::nullopt},
        {"QQ=A", std::nullopt}, {"Q=Q=", std::nullopt}, {"QQ==QUJD", std::nullopt},
        {"====", std::nullopt}, {"", std::nullopt},     {"QUJD\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PurchaseVerifier::DecodeBase64(c.text), c.bytes) << c.text;
}

// The last symbol before the padding with its lowest unused bit set: the same
// bytes to a lax decoder, another text to a strict one.
std::optional<std::string> WithUnusedBitSet(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const size_t padding = text.size() - text.find_last_not_of('=') - 1;
    if (padding == 0) return std::nullopt;
    std::string changed = text;
    char& last = changed[text.size() - padding - 1];
    // One '=' leaves 2 unused bits in the last symbol and two leave 4, so the lowest bit of its
    // index carries no data. Canonical text has that bit 0, so setting it gives another symbol:
    // "QQ==" (Q is 16) becomes "QR==" (R is 17).
    last = alphabet[alphabet.find(last) | 1];
    return changed;
}

TEST(PurchaseVerifier, ASignatureTextWithItsUnusedBitsSetIsNoSignature) {
    InAppPurchase::Simulated::StoreScript store;
    const std::string key = store.PublicKey();
    int tried = 0;
    // Up to 64 receipts are signed to find three signatures with padding; the count after the loop
    // keeps the test from passing with nothing altered.
    for (int n = 0; tried < 3 && n < 64; ++n) {
        const std::string data = "pack;GPA." + std::to_string(n) + ";token";
        const std::string signature = store.Sign(data);
        ASSERT_TRUE(PurchaseVerifier::Verify(PurchaseProof{data, signature}, key)) << data;
        const std::optional<std::string> forged = WithUnusedBitSet(signature);
        if (!forged) continue; // a signature of a length that leaves no bits over
        ++tried;
        EXPECT_FALSE(PurchaseVerifier::Verify(PurchaseProof{data, *forged}, key)) << *forged;
    }
    EXPECT_EQ(tried, 3);
}

} // namespace
