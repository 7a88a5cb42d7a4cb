#pragma once
#include "backend/http/requests/RequestExtensions.h"
#include "backend/http/requests/ResponseExtensions.h"
#include "storage/serialization/TessalSerializer.h"

// Request and response JSON through a TessalSerializer with default options (so
// bodies are indented), one new serializer per call.
namespace Tessal::Common::Serialization {

struct TessalSerializerHTTPExtensions {
    template <class T>
    static HTTP::RequestPtr WithJsonContent(HTTP::RequestPtr request, const T& jsonData) {
        TessalSerializer serializer;
        return HTTP::RequestExtensions::WithJsonContent(std::move(request), jsonData, serializer);
    }
    template <class T>
    static T ParseJson(const HTTP::IResponse& response) {
        TessalSerializer serializer;
        return HTTP::ResponseExtensions::ParseJson<T>(response, serializer);
    }
    template <class T>
    static bool TryParseJson(const HTTP::IResponse& response, T& result) {
        TessalSerializer serializer;
        return HTTP::ResponseExtensions::TryParseJson<T>(response, result, serializer);
    }
};

} // namespace Tessal::Common::Serialization
