/*
 * Times signature verification and pack choice, each next to a plain peer, and prints the two
 * ratios at the end. A Fixture built once acts as the store: it makes a key, signs a sample
 * purchase and keeps the results both as base64 text and in raw form. The verifier gets the text
 * while its peer gets the raw bytes and the parsed key, so their ratio shows what the text form
 * and the verifier's own work add. The pack benchmarks each build their own list before timing
 * starts.
 */
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseVerifier.h"

#include "RatioReporter.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// The check before every payout: a store's RSA-2048 signature over the purchase,
// verified from the base64 key and signature the store and the build hand over,
// next to a peer that verifies the same bytes with the key parsed once and the
// signature already decoded. Then the pack choice of a purchase suggestion next to
// a plain sort of the same packs.
using InAppPurchase::PurchaseProof;
using InAppPurchase::PurchaseVerifier;

namespace {

struct Fixture {
    // The key size travels through variadic arguments, where OpenSSL reads a size_t; a plain int
    // literal would not match that type. The deleter frees the key with the fixture.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}),
                                                            &EVP_PKEY_free};
    std::string publicKey;
    std::string data = "com.tessal.orvanes.coinstier2;GPA.1234-5678-9012-34567;token-abcdefghijklmnopqrstuvwxyz";
    std::string signature; // raw bytes
    PurchaseProof proof;

    Fixture() {
        unsigned char* der = nullptr;
        // With a null pointer passed in, i2d_PUBKEY allocates the DER buffer itself, so the bytes
        // are copied into a string before OPENSSL_free releases them.
        const int length = i2d_PUBKEY(key.get(), &der);
        publicKey =
            PurchaseVerifier::EncodeBase64(std::string(reinterpret_cast<char*>(der), static_cast<size_t>(length)));
        OPENSSL_free(der);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        size_t size = 0;
        EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key.get());
        // The null output only asks for the signature's size, 256 bytes for a 2048-bit key; the
        // second call writes into the buffer resized to it.
        EVP_DigestSign(context, nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        signature.resize(size);
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
        EVP_MD_CTX_free(context);
        proof = {data, PurchaseVerifier::EncodeBase64(signature)};
    }
};

// Made on first use and then shared, so key generation happens once, and before the timed loop of
// whichever benchmark asks first.
Fixture& F() {
    static Fixture fixture;
    return fixture;
}

void BM_VerifyPurchase(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state)
        benchmark::DoNotOptimize(PurchaseVerifier::Verify(f.proof, f.publicKey));
}
BENCHMARK(BM_VerifyPurchase);

void BM_PeerVerifyParsedKey(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        // A new context per iteration keeps its allocation and setup inside the measured time;
        // only key parsing and base64 decoding are left out.
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, f.key.get());
        benchmark::DoNotOptimize(
            EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(f.signature.data()), f.signature.size(),
                             reinterpret_cast<const unsigned char*>(f.data.data()), f.data.size()));
        EVP_MD_CTX_free(context);
    }
}
BENCHMARK(BM_PeerVerifyParsedKey);

std::vector<InAppData::Product> Packs() {
    std::vector<InAppData::Product> packs;
    // The amounts are out of order on purpose of the test: the peer's ascending sort has to move
    // them, and its first three become 7500, 45000 and 90000.
    for (int32_t amount : {1200000, 7500, 500000, 45000, 180000, 90000}) {
        auto pack = std::make_shared<InAppItemModel>();
        pack->payoutAmount = amount;
        packs.push_back(pack);
    }
    return packs;
}

void BM_ChoosePacks(benchmark::State& state) {
    const std::vector<InAppData::Product> packs = Packs();
    for (auto _ : state)
        benchmark::DoNotOptimize(InApp::InAppManager::ChoosePacks(packs, 1000).size());
}
BENCHMARK(BM_ChoosePacks);

void BM_PeerSortPacks(benchmark::State& state) {
    const std::vector<InAppData::Product> packs = Packs();
    for (auto _ : state) {
        // Sorting a fresh copy gives each iteration the same unsorted input; only the shared
        // pointers are copied, not the models.
        std::vector<InAppData::Product> sorted = packs;
        std::sort(sorted.begin(), sorted.end(), [](const InAppData::Product& a, const InAppData::Product& b) {
            return a->payoutAmount < b->payoutAmount;
        });
        benchmark::DoNotOptimize(std::vector<InAppData::Product>(sorted.begin(), sorted.begin() + 3).size());
    }
}
BENCHMARK(BM_PeerSortPacks);

} // namespace

int main(int argc, char** argv) {
    // The names must match the registered functions exactly: a pair with a name that has no
    // recorded time prints no ratio.
    RatioReporter reporter({{"BM_VerifyPurchase", "BM_PeerVerifyParsedKey"}, {"BM_ChoosePacks", "BM_PeerSortPacks"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
