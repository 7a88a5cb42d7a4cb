/*
 * Resolves a relative path against a base address by rebuilding the text from its parts and
 * parsing the result.
 */
#include "backend/services/ServiceUri.h"

#include <string>

namespace Tessal::Common::Backend {

HTTP::Uri ServiceUri::Join(const HTTP::Uri& baseUri, std::string_view relative) {
    const std::string& basePath = baseUri.AbsolutePath();
    std::string text = baseUri.Scheme() + "://" + baseUri.Host();
    if (!baseUri.IsDefaultPort()) text += ":" + std::to_string(baseUri.Port());
    // A base path of "/game/v1" keeps only "/game/".
    text += basePath.substr(0, basePath.rfind('/') + 1);
    text += relative;
    return HTTP::Uri(text);
}

} // namespace Tessal::Common::Backend
