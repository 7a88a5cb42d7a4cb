/*
 * Hands tests a certificate authority and a cloud-save service through a class whose header names
 * neither of them. Both live in one private State, and each call is passed on to one of the two.
 */
#include "LoopbackCloudService.h"

#include "cloudsave/sync/CloudSaveTestService.h"
#include "support/TestCertificates.h"

#include <vector>

// The order of the members matters: service is built from authority, so authority has to be
// declared, and thus built, first.
struct LoopbackCloudService::State {
    testcerts::Authority authority;
    CloudSaveTestService service{authority};
};

LoopbackCloudService::LoopbackCloudService() : m_state(std::make_unique<State>()) {}
// Defined here because unique_ptr can delete a State only where the struct is complete.
LoopbackCloudService::~LoopbackCloudService() = default;

std::string LoopbackCloudService::AuthUrl() const {
    return m_state->service.AuthUrl();
}
std::string LoopbackCloudService::CloudUrl() const {
    return m_state->service.CloudUrl();
}
std::string LoopbackCloudService::RootPem() const {
    return m_state->authority.RootPem();
}
std::string LoopbackCloudService::Tag() const {
    return m_state->service.tag;
}
size_t LoopbackCloudService::CloudRequests() const {
    return m_state->service.CloudRequests();
}
bool LoopbackCloudService::Holds(const std::string& item) const {
    return m_state->service.Items().count(item) == 1;
}
void LoopbackCloudService::FailNext(int count) {
    std::vector<CloudSaveTestService::Scripted> replies(static_cast<size_t>(count),
                                                        CloudSaveTestService::Scripted{503, "text/plain", "down"});
    m_state->service.Script(std::move(replies));
}
