#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loop/Routine.h"
#include "foundation/HookSlot.h"

// The code-redemption service as the promo codes need it: the payload of a code
// and the confirmation that it was paid out. The backend client sits above
// progression and installs a client here, made with the service's base address;
// until then no request can be sent. The client reports back on the main thread.
class ICodeRedemption {
public:
    // (payload JSON, error text): the payload is the `result` text of the reply's
    // envelope. Error texts: the service error's message + ", Errorcode: " + its
    // code; "Request failed: " + the transport's status message; "The response
    // could not be parsed.".
    using GetPayloadCompleteHandler =
        std::function<void(const std::optional<std::string>& payloadJson, const std::optional<std::string>& errorText)>;
    // (success, error text): success exactly when no error text was set.
    using PostPayoutConfirmationCompleteHandler =
        std::function<void(bool success, const std::optional<std::string>& errorText)>;

    virtual ~ICodeRedemption() = default;
    // GET of `requestPath` (from PayloadRequestPath) relative to the base
    // address, "Accept: application/json", TIMEOUT_SECONDS.
    virtual engine::RoutineHandle GetPayloadAsync(const std::string& requestPath,
                                                  GetPayloadCompleteHandler handler) = 0;
    // POST of CONFIRM_PAYOUT_PATH with the JSON body {"code": code} (written by a
    // JSON writer, so the code is escaped), TIMEOUT_SECONDS.
    virtual engine::RoutineHandle PostPayoutConfirmationAsync(const std::string& code,
                                                              PostPayoutConfirmationCompleteHandler handler) = 0;
};

class CodeRedemption : public HookSlot<ICodeRedemption> {
public:
    static constexpr std::string_view PAYLOAD_PATH_PREFIX = "api/v1/code/payload?code=";
    static constexpr std::string_view CONFIRM_PAYOUT_PATH = "api/v1/code/confirm-payout";
    static constexpr float TIMEOUT_SECONDS = 10.0f;
    using GetPayloadCompleteHandler = ICodeRedemption::GetPayloadCompleteHandler;
    using PostPayoutConfirmationCompleteHandler = ICodeRedemption::PostPayoutConfirmationCompleteHandler;

    // Without ASCII blanks at either end.
    static std::string Trim(std::string_view code);
    // Every byte but the unreserved letters, digits and "-._~" as %XX: a typed code
    // holding "&", "#", "/" or "?" can neither add parameters nor change the path.
    static std::string PercentEncode(std::string_view text);
    // The payload request for the trimmed code.
    static std::string PayloadRequestPath(std::string_view code);
};
