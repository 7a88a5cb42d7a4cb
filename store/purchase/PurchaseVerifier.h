#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace InAppPurchase {

// What a store hands over as proof of a purchase: the text it signed and its
// signature (base64), checked against the app's public key before anything is paid.
struct PurchaseProof {
    std::string signedData;
    std::string signature;
    friend bool operator==(const PurchaseProof&, const PurchaseProof&) = default;
};

// Checks store signatures locally with OpenSSL (SHA-256 with the key's own scheme:
// RSA PKCS#1 v1.5 as the stores use, or ECDSA). The trusted key starts as the build
// configuration's store key; a store that only simulates signs with its own test
// key, which the composition root trusts instead. A phone build should add a
// server-side receipt check on top: a local key can be replaced on a rooted device.
class PurchaseVerifier {
public:
    // The key that signs purchases, as base64 of its DER SubjectPublicKeyInfo.
    static void TrustKey(std::string base64DerPublicKey);
    static const std::string& trustedKey();
    // Back to the build configuration's key.
    static void ResetForTests();

    // True only when the signature over signedData verifies with the trusted key;
    // a missing key, bad base64 or a foreign signature is false.
    static bool Verify(const PurchaseProof& proof);
    static bool Verify(const PurchaseProof& proof, std::string_view base64DerPublicKey);

    static std::optional<std::string> DecodeBase64(std::string_view text);
    static std::string EncodeBase64(std::string_view bytes);
};

} // namespace InAppPurchase
