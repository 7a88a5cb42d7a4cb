#pragma once
#include "backend/http/protocol/Uri.h"
#include "progression/hooks/CodeRedemption.h"
#include "storage/serialization/IJsonSerializer.h"

#include <memory>
#include <optional>
#include <string>

// The promo codes' client of the code-redemption service: the backend's requests
// against the service's base address, which build the addresses from the trimmed
// code the promo codes hand over. Made only for an https address (the
// build's), so a code and its payout never travel in the clear. Installed in
// CodeRedemption at start-up.
class CodeRedemptionClient final : public ICodeRedemption {
public:
    // None, with an error logged, unless `address` is an https address; none
    // quietly for an empty one (a build without the service).
    static std::unique_ptr<CodeRedemptionClient> ForAddress(const std::string& address);

    explicit CodeRedemptionClient(Tessal::Common::HTTP::Uri baseUri);

    engine::RoutineHandle GetPayloadAsync(const std::string& code, GetPayloadCompleteHandler handler) override;
    engine::RoutineHandle PostPayoutConfirmationAsync(const std::string& code,
                                                      PostPayoutConfirmationCompleteHandler handler) override;

private:
    Tessal::Common::HTTP::Uri m_baseUri;
    std::shared_ptr<Tessal::Common::Utility::IJsonSerializer> m_serializer;
};
