#pragma once
#include "backend/http/protocol/Uri.h"
#include "engine/loop/Routine.h"
#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"
#include "storage/serialization/IJsonSerializer.h"
#include "storage/serialization/JsonSerializerExtensions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The client of the code-redemption service for a payload record T: asks for what a
// typed code grants and, once the caller has paid it out, confirms the payout so the
// service can mark the code used. Both calls report once through their handler on
// the main thread, with the error texts the caller shows or maps; network, service
// and parse failures never raise. Codes are trimmed and escaped; logs never carry
// the code or the address. Stateless between calls.
namespace Tessal::Common::Backend::CodeRedemption {

// (payload, error message)
template <class T>
using GetPayloadCompleteHandler =
    std::function<void(const std::optional<T>& payload, const std::optional<std::string>& errorMessage)>;
using PostPayoutConfirmationCompleteHandler =
    std::function<void(bool success, const std::optional<std::string>& errorMessage)>;
// (the envelope's result text, error message)
using PayloadTextCompleteHandler = GetPayloadCompleteHandler<std::string>;

template <class T>
class ICodeRedemptionServer {
public:
    virtual ~ICodeRedemptionServer() = default;
    virtual engine::RoutineHandle GetPayloadAsync(std::string_view code, GetPayloadCompleteHandler<T> handler) = 0;
    virtual engine::RoutineHandle PostPayoutConfirmationAsync(std::string_view code,
                                                              PostPayoutConfirmationCompleteHandler handler) = 0;
};

// The requests, apart from the payload's type.
struct CodeRedemptionRequests {
    static constexpr const char* API_GET_PAYLOAD = "api/v1/code/payload?code={0}";
    static constexpr const char* API_PAYLOAD_PATH = "api/v1/code/payload";
    static constexpr const char* API_CONFIRM_PAYOUT = "api/v1/code/confirm-payout";
    static constexpr float PROMOCODE_TIMEOUT = 10.0f;

    // The payload address of the code under the service's base address: the trimmed
    // code is the one query value, every byte but letters, digits and "-._~" as %XX,
    // so "&", "#", "/", "?" or "+" in a typed code can neither add parameters nor
    // change the path or the code.
    static HTTP::Uri PayloadAddress(const HTTP::Uri& baseUri, std::string_view code);
    // GET of the code's payload; the handler gets the envelope's result text.
    static engine::RoutineHandle GetPayloadText(const HTTP::Uri& baseUri, std::string_view code,
                                                std::shared_ptr<Utility::IJsonSerializer> serializer,
                                                PayloadTextCompleteHandler handler);
    // POST of the payout confirmation of the trimmed code.
    static engine::RoutineHandle PostConfirmation(const HTTP::Uri& baseUri, std::string_view code,
                                                  std::shared_ptr<Utility::IJsonSerializer> serializer,
                                                  PostPayoutConfirmationCompleteHandler handler);
    static void LogError(std::string_view message);
};

template <class T>
class CodeRedemptionServer : public ICodeRedemptionServer<T> {
public:
    // Missing arguments are ArgumentNullExceptions naming "baseUri" or "jsonSerializer".
    CodeRedemptionServer(const HTTP::Uri& baseUri, std::shared_ptr<Utility::IJsonSerializer> jsonSerializer)
        : _baseUri(baseUri), _jsonSerializer(std::move(jsonSerializer)) {
        if (_baseUri.empty()) throw Utility::ArgumentNullException("baseUri");
        if (!_jsonSerializer) throw Utility::ArgumentNullException("jsonSerializer");
    }

    // A code that is empty after trimming, or no handler, raises before anything is sent.
    engine::RoutineHandle GetPayloadAsync(std::string_view code, GetPayloadCompleteHandler<T> handler) override {
        const std::string trimmed = Checked(code, handler != nullptr);
        std::shared_ptr<Utility::IJsonSerializer> serializer = _jsonSerializer;
        return CodeRedemptionRequests::GetPayloadText(
            _baseUri, trimmed, serializer,
            [serializer, handler = std::move(handler)](const std::optional<std::string>& text,
                                                       const std::optional<std::string>& error) {
                if (!text) {
                    handler(std::nullopt, error);
                    return;
                }
                std::optional<T> payload;
                try {
                    payload = Utility::JsonSerializerExtensions::FromJson<std::optional<T>>(*serializer, *text);
                    if (!payload) throw Utility::FormatException("the payload is null");
                } catch (const std::exception& e) {
                    CodeRedemptionRequests::LogError(std::string("GetPayloadAsync: The payload could not be parsed. - "
                                                                 "Catch Exception: ") +
                                                     e.what());
                    handler(std::nullopt, std::string("The payload could not be parsed."));
                    return;
                }
                handler(payload, std::nullopt);
            });
    }

    engine::RoutineHandle PostPayoutConfirmationAsync(std::string_view code,
                                                      PostPayoutConfirmationCompleteHandler handler) override {
        const std::string trimmed = Checked(code, handler != nullptr);
        return CodeRedemptionRequests::PostConfirmation(_baseUri, trimmed, _jsonSerializer, std::move(handler));
    }

private:
    static std::string Checked(std::string_view code, bool hasHandler) {
        std::string trimmed(Extensions::StringExtensions::Trim(code));
        if (trimmed.empty()) throw Utility::ArgumentNullException("code");
        if (!hasHandler) throw Utility::ArgumentNullException("handler");
        return trimmed;
    }

    HTTP::Uri _baseUri;
    std::shared_ptr<Utility::IJsonSerializer> _jsonSerializer;
};

} // namespace Tessal::Common::Backend::CodeRedemption
