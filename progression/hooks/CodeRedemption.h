#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loop/Routine.h"
#include "foundation/HookSlot.h"

// The code-redemption service as the promo codes need it: the payload of a code
// and the confirmation that it was paid out. Installed at start-up by the
// composition root (CodeRedemptionClient over the service's base address,
// startup/); until then no request can be sent. The client builds both requests, the code
// escaped in them, and reports back on the main thread.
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
    // GET of the payload of the trimmed `code`, "Accept: application/json",
    // TIMEOUT_SECONDS.
    virtual engine::RoutineHandle GetPayloadAsync(const std::string& code, GetPayloadCompleteHandler handler) = 0;
    // POST of the confirmation with the JSON body {"code": code} (written by a
    // JSON writer, so the code is escaped), TIMEOUT_SECONDS.
    virtual engine::RoutineHandle PostPayoutConfirmationAsync(const std::string& code,
                                                              PostPayoutConfirmationCompleteHandler handler) = 0;
};

class CodeRedemption : public HookSlot<ICodeRedemption> {
public:
    static constexpr float TIMEOUT_SECONDS = 10.0f;
    using GetPayloadCompleteHandler = ICodeRedemption::GetPayloadCompleteHandler;
    using PostPayoutConfirmationCompleteHandler = ICodeRedemption::PostPayoutConfirmationCompleteHandler;
};
