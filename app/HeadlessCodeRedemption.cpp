/*
 * Supplies the promo codes with a client that fetches payloads and confirms payouts at the
 * configured address. StartCodeRedemption installs it only for an https address, and
 * StopCodeRedemption takes it out again. The client is owned here, while the promo codes receive a
 * bare pointer, so the order of installing and destroying matters.
 */
#include "app/HeadlessCodeRedemption.h"

#include "backend/services/CodeRedemptionServer.h"
#include "backend/services/ServiceUri.h"
#include "engine/loop/Debug.h"
#include "progression/hooks/CodeRedemption.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/serialization/TessalSerializer.h"

#include <memory>
#include <optional>
#include <string>

namespace headless {

namespace {

using Tessal::Common::Backend::ServiceUri;
using Tessal::Common::Backend::CodeRedemption::CodeRedemptionRequests;

// The promo codes hand over the escaped payload path and the trimmed code.
class RedemptionClient : public ICodeRedemption {
public:
    explicit RedemptionClient(Tessal::Common::HTTP::Uri baseUri) : m_baseUri(std::move(baseUri)) {
        // Configured through its concrete type before it is stored as the interface; both requests
        // then share it.
        auto serializer = std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
        serializer->indent = false;
        m_serializer = std::move(serializer);
    }

    engine::RoutineHandle GetPayloadAsync(const std::string& requestPath,
                                          ::CodeRedemption::GetPayloadCompleteHandler handler) override {
        return CodeRedemptionRequests::GetPayloadText(ServiceUri::Join(m_baseUri, requestPath), m_serializer,
                                                      std::move(handler));
    }
    engine::RoutineHandle
    PostPayoutConfirmationAsync(const std::string& code,
                                ::CodeRedemption::PostPayoutConfirmationCompleteHandler handler) override {
        return CodeRedemptionRequests::PostConfirmation(
            ServiceUri::Join(m_baseUri, CodeRedemptionRequests::API_CONFIRM_PAYOUT), CodeRedemptionRequests::Trim(code),
            m_serializer, std::move(handler));
    }

private:
    Tessal::Common::HTTP::Uri m_baseUri;
    std::shared_ptr<Tessal::Common::Utility::IJsonSerializer> m_serializer;
};

std::unique_ptr<RedemptionClient>& Installed() {
    static std::unique_ptr<RedemptionClient> client;
    return client;
}

} // namespace

void StartCodeRedemption() {
    const std::string& address = BuildConfiguration::Get().codeRedemptionUrl;
    // No address simply means no client, without an error in the log.
    if (address.empty()) return;
    Tessal::Common::HTTP::Uri uri;
    // The scheme is read only when the address could be parsed. An http address is refused like a
    // malformed one, and nothing is installed.
    if (!Tessal::Common::HTTP::Uri::TryCreate(address, uri) || uri.Scheme() != "https") {
        engine::Debug::LogError("[CodeRedemption] The code-redemption address is not https; promo codes stay offline");
        return;
    }
    Installed() = std::make_unique<RedemptionClient>(uri);
    ::CodeRedemption::Install(Installed().get());
}

// The pointer is withdrawn before the client is destroyed; the other order would leave the promo
// codes with a dangling pointer in between.
void StopCodeRedemption() {
    ::CodeRedemption::Remove(Installed().get());
    Installed().reset();
}

} // namespace headless
