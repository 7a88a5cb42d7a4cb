#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A loopback HTTPS content server with a test authority of its own (kept apart
// from the save's headers, which cannot meet the TLS headers in one file). Serves
// each bundle's body under `folder` + name + ".bytes" and the folder's digest list.
class BundleServer {
public:
    BundleServer();
    ~BundleServer();
    // bodies: name to (version, body as sent); digests: name to the listed hex digest.
    void Start(const std::string& folder, const std::map<std::string, std::pair<int32_t, std::vector<uint8_t>>>& bodies,
               const std::map<std::string, std::string>& digests);
    void Stop();
    // Trusts the authority for the engine's transfers.
    void Trust() const;
    // Trusts another authority only: this server's certificate no longer verifies.
    void TrustAnother() const;
    std::string Url(const std::string& path) const;
    std::vector<std::string> Fetched() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
