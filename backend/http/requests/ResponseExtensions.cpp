/*
 * Classifies a response by its Content-Type header and converts its body to text or a texture; the
 * conversions don't consult the tests, so the caller picks which to run.
 */
#include "backend/http/requests/ResponseExtensions.h"

#include "backend/http/protocol/Util.h"

namespace Tessal::Common::HTTP {

bool ResponseExtensions::IsJson(const IResponse& response) {
    std::string type = response.headers()["Content-Type"];
    return type.find("json") != std::string::npos || type.find("javascript") != std::string::npos;
}

bool ResponseExtensions::IsBson(const IResponse& response) {
    // A substring match, so parameters after the type don't matter.
    return response.headers()["Content-Type"].find("application/bson") != std::string::npos;
}

bool ResponseExtensions::IsTexture(const IResponse& response) {
    std::string type = response.headers()["Content-Type"];
    return type == "image/jpeg" || type == "image/png";
}

std::shared_ptr<engine::Texture2D> ResponseExtensions::AsTexture(const IResponse& response, int32_t maxSide) {
    const auto& bytes = response.bytes();
    if (!bytes || bytes->empty()) return nullptr;
    // The 4 by 4 size is just a start; LoadImage fills the texture from the bytes, and a false
    // result drops it.
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    if (!texture->LoadImage(*bytes, maxSide)) return nullptr;
    return texture;
}

std::optional<std::string> ResponseExtensions::AsString(const IResponse& response) {
    return Internal::Util::ContentAsString(response.bytes(), response.headers());
}

} // namespace Tessal::Common::HTTP
