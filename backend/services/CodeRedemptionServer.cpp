/*
 * Fetches what a redemption code grants and confirms its payout, each as one asynchronous request
 * with the same timeout. The typed server class trims and checks the code, then calls in here; the
 * payload text goes back to it to be parsed into its own type. Nothing is kept between calls: the
 * completion callbacks own the serializer and the handler until the request ends. In every
 * completion branch the handler is called once, and failures are logged before they are reported.
 */
#include "backend/services/CodeRedemptionServer.h"

#include "backend/http/exceptions/ExceptionText.h"
#include "backend/http/requests/RequestExtensions.h"
#include "backend/http/requests/ResponseExtensions.h"
#include "backend/services/HTTPExtensions.h"
#include "backend/services/ServiceResponse.h"
#include "backend/services/ServiceUri.h"
#include "backend/services/TessalWebClient.h"
#include "engine/loop/Debug.h"
#include "storage/Value.h"

#include <utility>

namespace Tessal::Common::Backend::CodeRedemption {

using Extensions::StringExtensions;
using HTTP::RequestExtensions;
using HTTP::RequestPtr;
using HTTP::ResponseExtensions;

namespace {

// Empty when the request holds no exception, so the log's "Exception: " line then ends blank.
std::string ExceptionText(const HTTP::IRequest& request) {
    return request.exception() ? HTTP::Internal::ExceptionToString(request.exception()) : std::string();
}

// For example, prefix "GetPayloadAsync: ", category "CloudSave", code 3 and message "Conflict"
// give "GetPayloadAsync: Request failed: CloudSave error 3 - Conflict".
std::string ServiceErrorLog(std::string_view prefix, const Error& error) {
    return std::string(prefix) + "Request failed: " + error.category + " error " + std::to_string(error.code) + " - " +
           error.message;
}

std::string TransportErrorLog(std::string_view prefix, const HTTP::IRequest& request) {
    return std::string(prefix) + "Request failed: " + request.statusMessage() +
           "\nException: " + ExceptionText(request);
}

} // namespace

// Trims again because this can be called without the server class in front. " AB&1 " becomes
// "AB&1" and then "?code=AB%261", so the ampersand stays part of the value.
HTTP::Uri CodeRedemptionRequests::PayloadAddress(const HTTP::Uri& baseUri, std::string_view code) {
    return ServiceUri::Join(baseUri, std::string(API_PAYLOAD_PATH) +
                                         "?code=" + HTTP::Uri::EscapeDataString(StringExtensions::Trim(code)));
}

engine::RoutineHandle CodeRedemptionRequests::GetPayloadText(const HTTP::Uri& baseUri, std::string_view code,
                                                             std::shared_ptr<Utility::IJsonSerializer> serializer,
                                                             PayloadTextCompleteHandler handler) {
    RequestPtr request = RequestExtensions::WithTimeout(
        RequestExtensions::WithHeader(TessalWebClient::CreateGet(PayloadAddress(baseUri, code)), "Accept",
                                      "application/json"),
        PROMOCODE_TIMEOUT);
    // The serializer is captured as a shared pointer since the callback runs after this call has
    // returned. The callback's bool argument is ignored; the outcome is read from the finished
    // request.
    return RequestExtensions::SendAsync(
        request, [serializer, handler = std::move(handler)](const RequestPtr& finished, bool) {
            constexpr std::string_view kPrefix = "GetPayloadAsync: ";
            if (finished->isSuccessful()) {
                std::optional<ServiceResponse<std::string>> envelope;
                // Response, parsed envelope and result must all be there, tested in this order
                // because each test relies on the one before. An envelope that parses but has no
                // result is reported as a parse failure too.
                if (finished->response() &&
                    ResponseExtensions::TryParseJson(*finished->response(), envelope, *serializer) && envelope &&
                    envelope->result) {
                    handler(envelope->result, std::nullopt);
                    return;
                }
                LogError(std::string(kPrefix) + "The response could not be parsed.");
                handler(std::nullopt, std::string("The response could not be parsed."));
                return;
            }
            if (std::optional<Error> error = HTTPExtensions::GetServiceError(*finished, *serializer)) {
                LogError(ServiceErrorLog(kPrefix, *error));
                // The code is appended to the text, so message "Expired" with code 7 reaches the
                // handler as "Expired, Errorcode: 7". The payout confirmation passes on the bare
                // message instead.
                handler(std::nullopt, error->message + ", Errorcode: " + std::to_string(error->code));
                return;
            }
            LogError(TransportErrorLog(kPrefix, *finished));
            handler(std::nullopt, "Request failed: " + finished->statusMessage());
        });
}

engine::RoutineHandle CodeRedemptionRequests::PostConfirmation(const HTTP::Uri& baseUri, std::string_view code,
                                                               std::shared_ptr<Utility::IJsonSerializer> serializer,
                                                               PostPayoutConfirmationCompleteHandler handler) {
    storage::ValueDict body;
    body.Set("code", std::string(StringExtensions::Trim(code)));
    const HTTP::Uri address = ServiceUri::Join(baseUri, API_CONFIRM_PAYOUT);
    RequestPtr request =
        RequestExtensions::WithTimeout(RequestExtensions::WithJsonContent(TessalWebClient::CreatePost(address),
                                                                          storage::Value(std::move(body)), *serializer),
                                       PROMOCODE_TIMEOUT);
    return RequestExtensions::SendAsync(
        request, [serializer, handler = std::move(handler)](const RequestPtr& finished, bool) {
            constexpr std::string_view kPrefix = "PostPayoutConfirmationAsync: ";
            // Doubles as the failure flag: it stays empty only on success, and the handler's bool
            // is derived from it at the end.
            std::optional<std::string> message;
            const std::shared_ptr<HTTP::IResponse> response = finished->response();
            if (!finished->isSuccessful()) {
                if (std::optional<Error> error = HTTPExtensions::GetServiceError(*finished, *serializer)) {
                    LogError(ServiceErrorLog(kPrefix, *error));
                    message = error->message;
                } else {
                    LogError(TransportErrorLog(kPrefix, *finished));
                    message = "Request failed: " + finished->statusMessage();
                }
            } else if (!response || !ResponseExtensions::IsJson(*response)) {
                LogError(std::string(kPrefix) + "Response is not JSON.");
                message = "Response is not JSON.";
            }
            // Looks only at calls that have already failed. Without a body, "Empty response."
            // replaces the earlier text, so a refused call with no content logs both lines but
            // reports just this one. A success that passed the JSON check is left alone, whatever
            // its body.
            if (message && (!response || !response->bytes() || response->bytes()->empty())) {
                LogError(std::string(kPrefix) + "Empty response.");
                message = "Empty response.";
            }
            handler(!message, message);
        });
}

void CodeRedemptionRequests::LogError(std::string_view message) {
    engine::Debug::LogError("[CodeRedemption] " + std::string(message));
}

} // namespace Tessal::Common::Backend::CodeRedemption
