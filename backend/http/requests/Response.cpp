/*
 * Builds response records, moving the message, headers and body into place instead of copying them
 * again.
 */
#include "backend/http/requests/Response.h"

#include "backend/http/protocol/HTTPStatus.h"

namespace Tessal::Common::HTTP::Internal {

Response::Response(int32_t status, std::string message, Headers headers, std::optional<std::vector<uint8_t>> bytes)
    : m_status(status), m_message(std::move(message)), m_bytes(std::move(bytes)), m_headers(std::move(headers)) {}

// Delegates, so both constructors fill the fields through one path.
Response::Response(Headers headers, std::optional<std::vector<uint8_t>> bytes)
    : Response(HTTPStatus::OK, "OK", std::move(headers), std::move(bytes)) {}

} // namespace Tessal::Common::HTTP::Internal
