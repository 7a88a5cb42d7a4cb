/*
 * Builds X.509 certificates in memory with OpenSSL: a self-signed root and server certificates
 * signed with the root's key. Authority has both key pairs before it makes the root, and the root
 * before the server certificate, because signing a leaf needs the issuer's name and key. MakeCert
 * fills in each certificate and signs it last, while RootPem gives the text form a client can load
 * as its trust anchor.
 */
#pragma once
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

// A certificate authority made for one test run, and server certificates it signs,
// so HTTPS servers on loopback can be trusted (or not) without any shipped key.
namespace testcerts {

struct KeyFree {
    // Drops one reference; a certificate that carries this key holds its own, so either may be
    // destroyed first.
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

inline Key NewKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key) throw std::runtime_error("key generation failed");
    return key;
}

inline void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    // No configuration database is attached, so values must be complete in themselves and cannot
    // refer to config sections.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("bad certificate extension");
    // The certificate stores a copy, appended at -1, so the original is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

inline std::string Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO and have no terminating zero, so they are copied by length
    // before it is freed.
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

// A leaf (or authority) certificate for `subjectKey`, signed by `issuerKey`; a null
// issuer makes it self-signed.
inline Cert MakeCert(const std::string& commonName, EVP_PKEY* subjectKey, X509* issuer, EVP_PKEY* issuerKey,
                     bool authority, long serial, const std::string& altNames = "DNS:localhost,IP:127.0.0.1") {
    Cert cert(X509_new());
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, which tolerates small clock differences, until 30 days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24 * 30);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    // When self-signed, the issuer name is copied from this certificate's own subject, so the
    // subject must be filled in first.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert.get(), signer, NID_subject_alt_name, altNames.c_str());
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    // "hash" is computed from the subject's public key, which must already be set.
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // The signature covers everything above, so any later change would invalidate it.
    if (!X509_sign(cert.get(), issuerKey ? issuerKey : subjectKey, EVP_sha256()))
        throw std::runtime_error("signing failed");
    return cert;
}

// An authority and one server certificate for localhost and 127.0.0.1 signed by it.
struct Authority {
    Key key = NewKey();
    Cert cert;
    Key serverKey = NewKey();
    Cert serverCert;

    explicit Authority(const std::string& name = "Runner Test Root") {
        cert = MakeCert(name, key.get(), nullptr, nullptr, true, 1);
        serverCert = MakeCert("localhost", serverKey.get(), cert.get(), key.get(), false, 2);
    }
    std::string RootPem() const { return Pem(cert.get()); }

    struct Issued {
        Key key = NewKey();
        Cert cert;
    };
    // Another server certificate from this authority, for other names.
    Issued Issue(const std::string& altNames) const {
        Issued issued;
        issued.cert = MakeCert("other", issued.key.get(), cert.get(), key.get(), false, 3, altNames);
        return issued;
    }
};

} // namespace testcerts
