#pragma once
#include "backend/auth/TessalAuthTypes.h"
#include "backend/http/WebClient.h"
#include "backend/http/requests/RequestExtensions.h"
#include "engine/loop/Routine.h"

#include <memory>

// Sending backend requests as the signed-in account: the Authorization header with
// the access token, over https only. A 401 reply invalidates the token; the
// asynchronous send then authenticates again and resends once, so a request goes out
// at most twice.
namespace Tessal::Common::Backend::Authentication {

class TessalAuthRequestExtensions {
public:
    static constexpr const char* AUTHORIZATION_HEADER = "Authorization";

    // InvalidOperationException unless the login is Authorized and the address https.
    static HTTP::RequestPtr WithTessalAuth(HTTP::RequestPtr request, ITessalAuth& auth);
    // Synchronous; a failure on the way is stored in the request (state Error) and
    // thrown on. No retry.
    static HTTP::RequestPtr SendAuthenticated(HTTP::RequestPtr request, ITessalAuth& auth,
                                              const HTTP::SendOptions& options = {});
    // The auth object must outlive the routine. onComplete is called once, also when
    // nothing could be sent (the request then ends in the Error state).
    static engine::RoutineHandle SendAuthenticatedAsync(HTTP::RequestPtr request, std::shared_ptr<ITessalAuth> auth,
                                                        HTTP::RequestCompleteHandler onComplete = {},
                                                        const HTTP::SendOptions& options = {});
    static engine::Routine SendAuthenticatedRoutine(HTTP::RequestPtr request, std::shared_ptr<ITessalAuth> auth,
                                                    HTTP::RequestCompleteHandler onComplete, HTTP::SendOptions options);
    static bool IsAuthenticationErrorResponse(const HTTP::IRequest& request);
};

} // namespace Tessal::Common::Backend::Authentication
