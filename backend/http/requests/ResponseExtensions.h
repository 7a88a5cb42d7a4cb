#pragma once
#include "backend/http/requests/IResponse.h"
#include "engine/rendering/Texture2D.h"
#include "storage/Exceptions.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/JsonSerializerExtensions.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

// Response readers: content-type tests, the body as text or as a texture, and
// JSON or BSON parsing through the serializer interfaces.
namespace Tessal::Common::HTTP {

class ResponseExtensions {
public:
    // The Content-Type text holds "json" or "javascript" (case-sensitive).
    static bool IsJson(const IResponse& response);
    static bool IsBson(const IResponse& response);
    // Exactly "image/jpeg" or "image/png".
    static bool IsTexture(const IResponse& response);
    // The body decoded as PNG or JPEG; none for an empty or undecodable body, or a
    // picture wider or taller than maxSide.
    static std::shared_ptr<engine::Texture2D> AsTexture(const IResponse& response,
                                                        int32_t maxSide = engine::Texture2D::kDefaultMaxSide);
    // The body as text in its charset; none without a body.
    static std::optional<std::string> AsString(const IResponse& response);

    // FormatException "Response data is null or empty." for no text; the
    // serializer's errors pass on.
    template <class T>
    static T ParseJson(const IResponse& response, Utility::IJsonSerializer& jsonSerializer) {
        std::optional<std::string> text = AsString(response);
        if (!text || text->empty()) throw Utility::FormatException("Response data is null or empty.");
        return Utility::JsonSerializerExtensions::FromJson<T>(jsonSerializer, *text);
    }
    // FormatException "Response bytes are null." without a body.
    template <class T>
    static T ParseBson(const IResponse& response, Utility::IBsonSerializer& bsonSerializer) {
        if (!response.bytes()) throw Utility::FormatException("Response bytes are null.");
        return Utility::BsonSerializerExtensions::FromBson<T>(bsonSerializer, *response.bytes());
    }
    // True with the value, or false with T's empty value on any failure.
    template <class T>
    static bool TryParseJson(const IResponse& response, T& result, Utility::IJsonSerializer& jsonSerializer) {
        return TryParse(result, [&] { return ParseJson<T>(response, jsonSerializer); });
    }
    template <class T>
    static bool TryParseBson(const IResponse& response, T& result, Utility::IBsonSerializer& bsonSerializer) {
        return TryParse(result, [&] { return ParseBson<T>(response, bsonSerializer); });
    }

private:
    template <class T, class Parse>
    static bool TryParse(T& result, const Parse& parse) {
        try {
            result = parse();
            return true;
        } catch (const std::exception&) {
            result = T{};
            return false;
        }
    }
};

} // namespace Tessal::Common::HTTP
