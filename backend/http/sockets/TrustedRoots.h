#pragma once
#include <openssl/x509.h>

#include <atomic>

// The root certificates delivered with the application (every file of the resource
// folder "trusted_roots", PEM or DER), and the check that a server's chain ends in
// one of them. Loaded once per process, on the main thread, before the first secure
// request; read from any thread afterwards.
namespace Tessal::Common::HTTP {

class TrustedRoots {
public:
    static constexpr const char* kResourceFolder = "trusted_roots";

    // Later calls do nothing. A file that does not import is logged and skipped.
    static void Init();
    static bool initialized() { return s_trusted.load() != nullptr; }
    // Whether the certificate, with the intermediates the server sent, chains to a
    // trusted root (no revocation check). False, with an error logged, before Init.
    static bool VerifyTrust(X509* certificate, STACK_OF(X509) * chain = nullptr);

private:
    static std::atomic<X509_STORE*> s_trusted;
};

} // namespace Tessal::Common::HTTP
