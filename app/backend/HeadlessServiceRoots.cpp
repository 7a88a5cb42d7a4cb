/*
 * Gathers the PEM text of the named files into one string and hands it to the web layer in a
 * single call, so a bad file leaves the roots as they were. A process-wide flag remembers the
 * hand-over, and ForgetRoots does nothing unless it is set.
 */
#include "app/backend/HeadlessServiceRoots.h"

#include "engine/web/WebRequest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace headless {

namespace {

constexpr std::string_view kCertificate = "-----BEGIN CERTIFICATE-----";

bool& RootsSet() {
    static bool set = false;
    return set;
}

} // namespace

bool TrustRoots(const std::vector<RootsFile>& files) {
    std::string pem;
    for (const RootsFile& roots : files) {
        if (roots.file.empty()) continue;
        std::ifstream in(roots.file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || text.str().find(kCertificate) == std::string::npos) {
            std::fprintf(stderr, "runner: %s: cannot read the certificates\n", roots.option.c_str());
            return false;
        }
        // Keeps the END line of a file without a final newline apart from the next file's BEGIN
        // line.
        if (!pem.empty()) pem += "\n";
        pem += text.str();
    }
    if (pem.empty()) return true;
    engine::WebRequest::SetTrustedRootCertificates(std::move(pem));
    RootsSet() = true;
    return true;
}

void ForgetRoots() {
    if (!RootsSet()) return;
    engine::WebRequest::SetTrustedRootCertificates("");
    RootsSet() = false;
}

} // namespace headless
