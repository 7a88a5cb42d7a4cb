#pragma once
#include <cstddef>
#include <memory>
#include <string>

// The account and cloud-save services on loopback HTTPS (CloudSaveTestService) behind
// a header of its own: the service's OpenSSL headers name a global UI, which the
// game's headers may not meet in one file.
class LoopbackCloudService {
public:
    LoopbackCloudService();
    ~LoopbackCloudService();
    std::string AuthUrl() const;
    std::string CloudUrl() const;
    // The test authority's root, to trust.
    std::string RootPem() const;
    std::string Tag() const;
    size_t CloudRequests() const;
    bool Holds(const std::string& item) const;
    // The next `count` cloud requests are answered 503.
    void FailNext(int count);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
