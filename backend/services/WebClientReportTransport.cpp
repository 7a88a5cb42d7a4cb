/*
 * Sends each GET or POST through one shared helper, which turns the finished request into a
 * ReportReply and hands it to the caller's completion.
 */
#include "backend/services/WebClientReportTransport.h"

#include "backend/http/WebClient.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/IResponse.h"
#include "backend/http/requests/RequestExtensions.h"

namespace Tessal::Common::Backend {

namespace {

using HTTP::IRequest;

void Send(std::shared_ptr<IRequest> request, IReportTransport::Completion done) {
    HTTP::SendOptions options;
    options.disableCache = true;
    HTTP::WebClient::SendRequestAsync(
        std::move(request),
        [done = std::move(done)](const std::shared_ptr<IRequest>& finished, bool) {
            ReportReply reply;
            const std::shared_ptr<HTTP::IResponse> response = finished->response();
            // An exception counts as a network error even when a response exists; status and body
            // then keep their defaults.
            if (!response || finished->exception()) {
                reply.networkError = true;
            } else {
                reply.status = response->status();
                // A response without bytes leaves the body empty; otherwise the bytes are copied,
                // so the body does not depend on the response's lifetime.
                if (const auto& bytes = response->bytes()) reply.body.assign(bytes->begin(), bytes->end());
            }
            // Reached from both branches, so the caller learns of a failure through the reply as
            // well.
            done(reply);
        },
        options);
}

} // namespace

void WebClientReportTransport::Get(const std::string& url, Completion done) {
    Send(HTTP::WebClient::CreateGet(HTTP::Uri(url)), std::move(done));
}

void WebClientReportTransport::Post(const std::string& url, const std::string& contentType, const std::string& body,
                                    Completion done) {
    Send(HTTP::RequestExtensions::WithContent(HTTP::WebClient::CreatePost(HTTP::Uri(url)), body, contentType),
         std::move(done));
}

} // namespace Tessal::Common::Backend
