#pragma once
#include "backend/http/requests/Request.h"
#include "backend/http/sockets/Connection.h"
#include "backend/http/sockets/SocketsResponse.h"

#include <memory>

// The second transport: HTTP/1.1 spoken over pooled TCP connections, TLS for https.
// The synchronous fetch runs the whole exchange on the calling thread; the
// asynchronous one runs it on a thread-pool worker while the caller watches the
// state. Redirects (301, 302, 307) are followed up to maxRedirectCount; one from
// https to anything else is refused, and one to another host drops the request's
// credentials (Authorization, Proxy-Authorization, Cookie) and names the new host.
// A pooled connection the server has closed meanwhile is replaced without the
// caller noticing.
namespace Tessal::Common::HTTP::Internal {

class SocketsRequest : public Request {
public:
    static constexpr const char* PROTOCOL = "HTTP/1.1";
    static constexpr const char* EOL = "\r\n";

    SocketsRequest(std::string_view method, Uri uri, std::optional<std::vector<uint8_t>> bytes);

    bool useSsl() const { return uri().Scheme() == "https"; }

    void PrepareFetchResponse() override;
    void FetchResponseAsync() override;
    void FetchResponse() override;

    // Follows a redirect in place; false for any other response.
    bool RedirectCheck(const IResponse& response);
    // The request line, headers and body. A header holding a line break is refused.
    void WriteToStream(Utility::Stream& stream) const;

private:
    std::shared_ptr<SocketsResponse> Exchange();
};

} // namespace Tessal::Common::HTTP::Internal
