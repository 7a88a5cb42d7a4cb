/*
 * Checks a purchase's base64 signature over its signed text with OpenSSL, using SHA-256 and one
 * trusted public key. The one-argument Verify takes that key from trustedKey(), which falls back
 * to the build configuration until TrustKey sets another. Failures on the way, from text that does
 * not decode to a key that does not parse, come back as a plain false.
 */
#include "store/purchase/PurchaseVerifier.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

#include "foundation/utilities/text/Base64.h"
#include "startup/records/BuildConfiguration.h"

namespace InAppPurchase {

namespace {

std::optional<std::string>& Trusted() {
    static std::optional<std::string> key;
    return key;
}

} // namespace

void PurchaseVerifier::TrustKey(std::string base64DerPublicKey) {
    Trusted() = std::move(base64DerPublicKey);
}

const std::string& PurchaseVerifier::trustedKey() {
    // The configuration's key is read once and then kept, even when it is empty; Verify answers
    // false for an empty key.
    if (!Trusted()) Trusted() = BuildConfiguration::Get().storePublicKey;
    return *Trusted();
}

void PurchaseVerifier::ResetForTests() {
    Trusted().reset();
}

std::optional<std::string> PurchaseVerifier::DecodeBase64(std::string_view text) {
    // A receipt or key is never empty; any other text must be the one canonical form.
    if (text.empty()) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = Tessal::Common::Utility::Base64::Decode(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string PurchaseVerifier::EncodeBase64(std::string_view bytes) {
    return Tessal::Common::Utility::Base64::Encode(bytes);
}

bool PurchaseVerifier::Verify(const PurchaseProof& proof) {
    return Verify(proof, trustedKey());
}

bool PurchaseVerifier::Verify(const PurchaseProof& proof, std::string_view base64DerPublicKey) {
    if (base64DerPublicKey.empty() || proof.signature.empty()) return false;
    const std::optional<std::string> signature = DecodeBase64(proof.signature);
    if (!signature) return false;
    // Parsing an RSA key costs several times the check itself: the last key is kept.
    static std::string cachedText;
    static std::shared_ptr<EVP_PKEY> cachedKey;
    if (!cachedKey || cachedText != base64DerPublicKey) {
        // Dropped before the new text is decoded: if decoding fails, the old key can't stay paired
        // with the new text, and the next call tries again.
        cachedKey.reset();
        cachedText = std::string(base64DerPublicKey);
        const std::optional<std::string> der = DecodeBase64(base64DerPublicKey);
        if (!der) return false;
        // d2i_PUBKEY moves the pointer it is given, so it gets a cursor of its own.
        const auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
        cachedKey =
            std::shared_ptr<EVP_PKEY>(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())), &EVP_PKEY_free);
    }
    const std::shared_ptr<EVP_PKEY> key = cachedKey;
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    // OpenSSL gives 0 for a mismatch and can give a negative value for an error, so just 1 counts
    // as verified.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                            reinterpret_cast<const unsigned char*>(proof.signedData.data()),
                            proof.signedData.size()) == 1;
}

} // namespace InAppPurchase
