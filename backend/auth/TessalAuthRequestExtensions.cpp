/*
 * Signs backend requests with the account's access token and sends them, either blocking or as an
 * engine routine. The blocking path needs a login that is already Authorized; the routine has
 * ITessalAuth authenticate first, then signs, sends and looks at the reply. Both paths record
 * failures in the request itself, as an exception together with the Error state, so the request
 * tells the result.
 */
#include "backend/auth/TessalAuthRequestExtensions.h"

#include "backend/services/TessalBackendException.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/Exceptions.h"

#include <boost/describe/enum_to_string.hpp>

#include <exception>
#include <string>
#include <utility>

namespace Tessal::Common::Backend::Authentication {

using HTTP::RequestExtensions;
using HTTP::RequestPtr;
using HTTP::RequestState;

RequestPtr TessalAuthRequestExtensions::WithTessalAuth(RequestPtr request, ITessalAuth& auth) {
    // Reading the state can change it, so it is read once and the check and the message speak of
    // the same value.
    const TessalAuthState state = auth.state();
    if (state != TessalAuthState::Authorized)
        throw Utility::InvalidOperationException(std::string("TessalAuth state must Authorized (current state: ") +
                                                 boost::describe::enum_to_string(state, "?") + ")");
    // The header carries the token as it is, so the scheme is checked before the header is set.
    if (request->uri().Scheme() != "https")
        throw Utility::InvalidOperationException("TessalAuth only allowed when using https.");
    request->headers().Set(AUTHORIZATION_HEADER, "TessalAuth AccessToken=\"" + auth.accessToken() + "\"");
    return request;
}

RequestPtr TessalAuthRequestExtensions::SendAuthenticated(RequestPtr request, ITessalAuth& auth,
                                                          const HTTP::SendOptions& options) {
    try {
        RequestExtensions::Send(WithTessalAuth(request, auth), options);
        if (!request->isSuccessful() && IsAuthenticationErrorResponse(*request)) auth.Invalidate();
    } catch (...) {
        // Covers the refusals of WithTessalAuth as well as errors of the send, so a caller that
        // looks only at the request sees the failure too.
        request->SetException(std::current_exception());
        request->SetState(RequestState::Error);
        throw;
    }
    return request;
}

engine::RoutineHandle TessalAuthRequestExtensions::SendAuthenticatedAsync(RequestPtr request,
                                                                          std::shared_ptr<ITessalAuth> auth,
                                                                          HTTP::RequestCompleteHandler onComplete,
                                                                          const HTTP::SendOptions& options) {
    return Utility::CoroutineUtil::StartCoroutine(
        SendAuthenticatedRoutine(std::move(request), std::move(auth), std::move(onComplete), options));
}

// Takes its parameters by value: the coroutine frame then owns them across the yields, where
// references to the caller's arguments could dangle.
engine::Routine TessalAuthRequestExtensions::SendAuthenticatedRoutine(RequestPtr request,
                                                                      std::shared_ptr<ITessalAuth> auth,
                                                                      HTTP::RequestCompleteHandler onComplete,
                                                                      HTTP::SendOptions options) {
    // Shared with the callbacks, which may outlive this routine when it is stopped.
    struct Outcome {
        bool reported = false;
        bool success = false;
        std::optional<Error> error;
        bool fromCache = false;
    };
    auto outcome = std::make_shared<Outcome>();
    for (int tries = 1;; ++tries) {
        bool retry = false;
        // Cleared before each try: an authentication that ends without calling the handler then
        // counts as failed instead of showing the first try's report.
        outcome->reported = false;
        engine::RoutineHandle authenticating =
            auth->AuthenticateAsync([outcome](bool ok, const std::optional<Error>& e) {
                outcome->reported = true;
                outcome->success = ok;
                outcome->error = e;
            });
        co_yield authenticating;
        if (!outcome->reported || !outcome->success) {
            std::exception_ptr failure = outcome->error
                                             ? std::make_exception_ptr(TessalBackendException(*outcome->error))
                                             : std::make_exception_ptr(TessalBackendException("Authentication failed"));
            request->SetException(failure);
            request->SetState(RequestState::Error);
        }
        if (auth->state() != TessalAuthState::Authorized) break;
        try {
            // Signed anew in each round, since the second one follows an Invalidate and another
            // authentication.
            WithTessalAuth(request, *auth);
        } catch (...) {
            request->SetException(std::current_exception());
            request->SetState(RequestState::Error);
            break;
        }
        engine::RoutineHandle sending = RequestExtensions::SendAsync(
            request, [outcome](const RequestPtr&, bool isFromCache) { outcome->fromCache = isFromCache; }, options);
        co_yield sending;
        if (!request->isSuccessful() && IsAuthenticationErrorResponse(*request)) {
            auth->Invalidate();
            retry = true;
        }
        // After a first 401 tries is 1, so the loop authenticates and sends again. After a second
        // one tries is 2 and the loop ends with that response in the request.
        if (!retry || tries >= 2) break;
    }
    if (onComplete) onComplete(request, outcome->fromCache);
}

bool TessalAuthRequestExtensions::IsAuthenticationErrorResponse(const HTTP::IRequest& request) {
    // A request that got no response at all does not count as an authentication error, so it
    // causes neither Invalidate nor a second send.
    const std::shared_ptr<HTTP::IResponse> response = request.response();
    return response && response->status() == 401;
}

} // namespace Tessal::Common::Backend::Authentication
