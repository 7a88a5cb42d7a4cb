/*
 * Loads extra root certificates from a resource folder into one OpenSSL store and checks server
 * chains against it. Init must finish before VerifyTrust can accept anything. The store is
 * published through an atomic pointer only once it is filled, and later calls to Init leave it in
 * place, so VerifyTrust reads the pointer without a lock.
 */
#include "backend/http/sockets/TrustedRoots.h"

#include "engine/resources/Resources.h"
#include "foundation/logging/SDebug.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace Tessal::Common::HTTP {

std::atomic<X509_STORE*> TrustedRoots::s_trusted{nullptr};

namespace {

// One MiB, which also keeps the size casts in ReadCertificates within range.
constexpr size_t kMaxRootFileBytes = 1 << 20;

void LogError(const std::string& message) {
    SDebug::LogError("[TrustedRoots] " + message);
}

// The certificates of one file: PEM (one or more) or a single DER certificate.
std::vector<X509*> ReadCertificates(const std::vector<uint8_t>& bytes, std::string& failure) {
    // The caller owns the returned certificates and must free each one.
    std::vector<X509*> certificates;
    BIO* bio = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
        certificates.push_back(cert);
    BIO_free(bio);
    // The PEM loop ends by failing to find another certificate, which leaves an error queued;
    // clearing it lets the message below describe the DER attempt.
    ERR_clear_error();
    if (certificates.empty()) {
        const unsigned char* p = bytes.data();
        if (X509* cert = d2i_X509(nullptr, &p, static_cast<long>(bytes.size()))) certificates.push_back(cert);
    }
    if (certificates.empty()) {
        unsigned long code = ERR_get_error();
        char text[256] = "no certificate found";
        if (code) ERR_error_string_n(code, text, sizeof text);
        failure = text;
    }
    ERR_clear_error();
    return certificates;
}

} // namespace

void TrustedRoots::Init() {
    static std::mutex initLock;
    std::lock_guard lock(initLock);
    if (s_trusted.load()) return;
    X509_STORE* store = X509_STORE_new();
    std::filesystem::path folder = std::filesystem::path(engine::Resources::Root()) / kResourceFolder;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception; the store
    // is then published without roots and VerifyTrust accepts no chain.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string name = file.filename().string();
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        std::string failure;
        std::vector<X509*> certificates;
        if (bytes.size() > kMaxRootFileBytes)
            failure = "the file is too large";
        else
            certificates = ReadCertificates(bytes, failure);
        if (certificates.empty())
            LogError("LoadTrusted: Failed to import trusted root certificate \"" + name + "\": " + failure);
        for (X509* cert : certificates) {
            // The store takes its own reference, so the one from ReadCertificates is released
            // right after.
            X509_STORE_add_cert(store, cert);
            X509_free(cert);
        }
    }
    ERR_clear_error();
    s_trusted.store(store);
}

bool TrustedRoots::VerifyTrust(X509* certificate, STACK_OF(X509) * chain) {
    X509_STORE* store = s_trusted.load();
    if (!store) {
        LogError("Trusted roots are not loaded: call TrustedRoots.Init from the engine's main thread before making "
                 "secure requests");
        return false;
    }
    if (!certificate) return false;
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    bool trusted = false;
    if (context && X509_STORE_CTX_init(context, store, certificate, chain) == 1) {
        // The chain must also be valid for a TLS server, so a certificate restricted to other uses
        // fails even under a trusted root. The host name plays no part here.
        X509_STORE_CTX_set_purpose(context, X509_PURPOSE_SSL_SERVER);
        trusted = X509_verify_cert(context) == 1;
    }
    X509_STORE_CTX_free(context);
    ERR_clear_error();
    return trusted;
}

} // namespace Tessal::Common::HTTP
