#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/IRequest.h"
#include "storage/serialization/JsonSerializerExtensions.h"

// Request body builders.
namespace Tessal::Common::HTTP {

struct RequestExtensions {
    // Sets the body and, when `contentType` is not empty, the Content-Type header; a
    // none content leaves the request unchanged.
    static IRequest& WithContent(IRequest& request, std::optional<std::vector<uint8_t>> content,
                                 std::string_view contentType) {
        if (!content) return request;
        request.SetBytes(std::move(*content));
        if (!contentType.empty()) request.headers()["Content-Type"] = std::string(contentType);
        return request;
    }

    // The JSON text of `jsonData` (null for none) as a UTF-8 body of type
    // "application/json". A serializer error leaves the request without a new body.
    static IRequest& WithJsonContent(IRequest& request, Serialization::Parsing::ValueRef jsonData,
                                     Utility::IJsonSerializer& jsonSerializer) {
        std::string text = Utility::JsonSerializerExtensions::ToJson(jsonSerializer, jsonData);
        return WithContent(request, std::vector<uint8_t>(text.begin(), text.end()), "application/json");
    }
    template <Serialization::Parsing::TypedValue T>
    static IRequest& WithJsonContent(IRequest& request, const T& jsonData, Utility::IJsonSerializer& jsonSerializer) {
        return WithJsonContent(request, Serialization::Parsing::ValueRef::Of(jsonData), jsonSerializer);
    }
};

} // namespace Tessal::Common::HTTP
