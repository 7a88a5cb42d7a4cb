#pragma once
#include <cctype>
#include <exception>
#include <string>
#include <string_view>

#include "backend/IResponse.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/SerializationExceptions.h"

// Response body readers.
namespace Tessal::Common::HTTP {

struct ResponseExtensions {
    // The body as UTF-8 text, decoded from the character set that Content-Type names
    // (UTF-8 when it names none; ISO-8859-1 and US-ASCII are understood as well).
    static std::string BodyText(const IResponse& response) {
        const auto& body = response.bytes();
        if (!body || body->empty()) return {};
        std::string charset;
        auto it = response.headers().find("Content-Type");
        if (it != response.headers().end()) {
            std::string type = it->second;
            for (char& c : type)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t at = type.find("charset=");
            if (at != std::string::npos) {
                charset = type.substr(at + 8);
                size_t end = charset.find_first_of("; ");
                if (end != std::string::npos) charset.resize(end);
                if (charset.size() >= 2 && charset.front() == '"') charset = charset.substr(1, charset.size() - 2);
            }
        }
        std::string_view raw(reinterpret_cast<const char*>(body->data()), body->size());
        bool latin1 = charset == "iso-8859-1" || charset == "latin1";
        bool ascii = charset == "us-ascii" || charset == "ascii";
        if (latin1 || ascii) {
            std::string text;
            for (unsigned char c : raw)
                Utility::Utf8::Append(text,
                                      latin1 || c < 0x80 ? static_cast<char32_t>(c) : Utility::Utf8::kReplacement);
            return text;
        }
        // UTF-8 (a leading byte-order mark is dropped).
        if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
        return Utility::Utf8::Sanitize(raw);
    }

    // Raises FormatException "Response data is null or empty." for an empty body.
    template <class T>
    static T ParseJson(const IResponse& response, Utility::IJsonSerializer& jsonSerializer) {
        std::string text = BodyText(response);
        if (text.empty()) throw Serialization::FormatException("Response data is null or empty.");
        return Utility::JsonSerializerExtensions::FromJson<T>(jsonSerializer, text);
    }

    // True with the value, or false with the type's empty value when parsing fails.
    template <class T>
    static bool TryParseJson(const IResponse& response, T& result, Utility::IJsonSerializer& jsonSerializer) {
        try {
            result = ParseJson<T>(response, jsonSerializer);
            return true;
        } catch (const std::exception&) {
            result = T{};
            return false;
        }
    }
};

} // namespace Tessal::Common::HTTP
