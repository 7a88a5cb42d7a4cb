/*
 * Keeps one response's status, message, headers and body in memory, readable through IResponse and
 * changeable through the setters of the concrete class.
 */
#pragma once
#include "backend/http/requests/IResponse.h"

namespace Tessal::Common::HTTP::Internal {

// The response record both transports and the cache produce.
class Response : public IResponse {
public:
    Response(int32_t status, std::string message, Headers headers, std::optional<std::vector<uint8_t>> bytes);
    // 200 "OK": a response served from the cache.
    Response(Headers headers, std::optional<std::vector<uint8_t>> bytes);

    int32_t status() const override { return m_status; }
    const std::string& message() const override { return m_message; }
    // No value means no body, which differs from an empty one. The reference is to the member, so
    // SetBytes changes what its holder sees.
    const std::optional<std::vector<uint8_t>>& bytes() const override { return m_bytes; }
    const Headers& headers() const override { return m_headers; }
    // Worked out from the status on each call, so it can't go stale after SetStatus.
    ResponseCategory category() const override { return CategoryOfStatus(m_status); }

    void SetStatus(int32_t status) { m_status = status; }
    void SetMessage(std::string message) { m_message = std::move(message); }
    void SetBytes(std::optional<std::vector<uint8_t>> bytes) { m_bytes = std::move(bytes); }
    void SetHeaders(Headers headers) { m_headers = std::move(headers); }
    Headers& mutableHeaders() { return m_headers; }

private:
    int32_t m_status;
    std::string m_message;
    std::optional<std::vector<uint8_t>> m_bytes;
    Headers m_headers;
};

} // namespace Tessal::Common::HTTP::Internal
