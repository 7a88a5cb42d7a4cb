/*
 * Checks the service address once, then passes each promo-code call to the backend's request
 * functions with the same base address and serializer. ForAddress is the gate: a client it returns
 * holds a parsed https Uri, so the two request methods check nothing again.
 */
#include "startup/CodeRedemptionClient.h"

#include "backend/services/CodeRedemptionServer.h"
#include "engine/loop/Debug.h"
#include "storage/serialization/TessalSerializer.h"

using Tessal::Common::Backend::CodeRedemption::CodeRedemptionRequests;

// The caller owns the client and must handle null, which stands both for an empty address and for
// a refused one.
std::unique_ptr<CodeRedemptionClient> CodeRedemptionClient::ForAddress(const std::string& address) {
    if (address.empty()) return nullptr;
    Tessal::Common::HTTP::Uri uri;
    if (!Tessal::Common::HTTP::Uri::TryCreate(address, uri) || uri.Scheme() != "https") {
        engine::Debug::LogError("[CodeRedemption] The code-redemption address is not https; promo codes stay offline");
        return nullptr;
    }
    return std::make_unique<CodeRedemptionClient>(uri);
}

CodeRedemptionClient::CodeRedemptionClient(Tessal::Common::HTTP::Uri baseUri) : m_baseUri(std::move(baseUri)) {
    auto serializer = std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
    // Set while the pointer still has the concrete type; the member keeps only the IJsonSerializer
    // interface.
    serializer->indent = false;
    m_serializer = std::move(serializer);
}

engine::RoutineHandle CodeRedemptionClient::GetPayloadAsync(const std::string& code,
                                                            GetPayloadCompleteHandler handler) {
    return CodeRedemptionRequests::GetPayloadText(m_baseUri, code, m_serializer, std::move(handler));
}

engine::RoutineHandle CodeRedemptionClient::PostPayoutConfirmationAsync(const std::string& code,
                                                                        PostPayoutConfirmationCompleteHandler handler) {
    return CodeRedemptionRequests::PostConfirmation(m_baseUri, code, m_serializer, std::move(handler));
}
