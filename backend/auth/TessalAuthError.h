#pragma once
#include "backend/services/Error.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// The error codes of the authentication service; an Error of category "TessalAuth"
// carries one in its code. The values have gaps.
namespace Tessal::Common::Backend::Authentication {

enum class TessalAuthError : int32_t {
    Unknown = 0,
    NoPlatformsLoggedIn = 1,
    UserNotFound = 1000,
    InvalidFacebookToken = 1001,
    InvalidAppIdentifier = 1003,
    FacebookAccountMismatch = 1005,
    InvalidTessalId = 1007,
    InvalidRequest = 1008,
    FacebookAccountAlreadyUsed = 1009,
    InvalidGoogleIdToken = 1010,
    GameCenterPublicKeyError = 1011,
    InvalidGameCenterSignature = 1012,
    GameCenterAccountAlreadyUsed = 1013,
    GameCenterAccountMismatch = 1014,
    GoogleAccountAlreadyUsed = 1015,
    GoogleAccountMismatch = 1016,
    AmbiguousCredentials = 1017,
    InternalError = 1018,
    Timeout = 1019,
    InvalidTemporaryCode = 1020,
    InvalidTessalAuthToken = 1100,
    AppIdentifierMismatch = 1103,
    AccessTokenExpired = 1110,
};
BOOST_DESCRIBE_ENUM(TessalAuthError, Unknown, NoPlatformsLoggedIn, UserNotFound, InvalidFacebookToken,
                    InvalidAppIdentifier, FacebookAccountMismatch, InvalidTessalId, InvalidRequest,
                    FacebookAccountAlreadyUsed, InvalidGoogleIdToken, GameCenterPublicKeyError,
                    InvalidGameCenterSignature, GameCenterAccountAlreadyUsed, GameCenterAccountMismatch,
                    GoogleAccountAlreadyUsed, GoogleAccountMismatch, AmbiguousCredentials, InternalError, Timeout,
                    InvalidTemporaryCode, InvalidTessalAuthToken, AppIdentifierMismatch, AccessTokenExpired)

struct TessalAuthErrorExtensions {
    // Unknown unless the category reads as TessalAuth (any letter case) and the code
    // is one of the service's.
    static TessalAuthError GetTessalAuthError(const Error& error);
    static int32_t GetErrorCode(TessalAuthError authError) { return static_cast<int32_t>(authError); }
};

} // namespace Tessal::Common::Backend::Authentication
