#pragma once
#include "backend/services/Error.h"
#include "engine/loop/Routine.h"
#include "foundation/utilities/time/DateTime.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The records and interfaces of the account client: the login state, the stored
// login, the service's replies and the login platforms that prove the player's
// identity.
namespace Tessal::Common::Backend::Authentication {

// Stored values: never renumber.
enum class TessalAuthState : int32_t {
    None = 0,
    Authenticating = 1,
    Authorized = 2,
    Error = 3,
    Invalid = 4,
    Expired = 5
};
BOOST_DESCRIBE_ENUM(TessalAuthState, None, Authenticating, Authorized, Error, Invalid, Expired)

// The stored login. Its texts and the map are none in an empty record.
struct PersistentAuthData {
    std::optional<std::string> loginToken;
    TessalAuthState state = TessalAuthState::None;
    ::DateTime expires; // UTC on the device's clock
    std::optional<std::string> tessalId;
    std::optional<std::string> tessalTag;
    std::optional<std::map<std::string, std::optional<std::string>>> signatures; // platform name -> signature
};
BOOST_DESCRIBE_STRUCT(PersistentAuthData, (), (loginToken, state, expires, tessalId, tessalTag, signatures))

// The reply of login, create and detach.
struct AccessTokenResult {
    std::optional<std::string> accessToken;
    std::optional<std::string> tessalId;
    std::optional<std::string> tessalTag;
    ::DateTime expires; // on the service's clock
};
BOOST_DESCRIBE_STRUCT(AccessTokenResult, (), (accessToken, tessalId, tessalTag, expires))

struct TempCode {
    std::optional<std::string> code;
    ::DateTimeOffset expires;
};
BOOST_DESCRIBE_STRUCT(TempCode, (), (code, expires))

// success: the state is Authorized at the end.
using AuthenticateCompleteHandler = std::function<void(bool success, const std::optional<Error>& error)>;

class ITessalAuth {
public:
    virtual ~ITessalAuth() = default;
    virtual std::string tessalTag() const = 0;
    virtual std::string accessToken() const = 0;
    // Reading it turns an expired Authorized login into Expired.
    virtual TessalAuthState state() = 0;
    virtual engine::RoutineHandle AuthenticateAsync(AuthenticateCompleteHandler handler) = 0;
    virtual void Invalidate() = 0;
};

// A platform account that proves the player's identity.
class ITessalAuthPlatform {
public:
    virtual ~ITessalAuthPlatform() = default;
    // The member name in the login body and the key of the stored signature.
    virtual std::string name() const = 0;
    // The credentials to send; none while no account is signed in.
    virtual std::optional<std::map<std::string, std::string>> value() = 0;
    // Identifies the account signed in; compared with the one of the last login.
    virtual std::optional<std::string> signature() = 0;
    // Refreshes value and signature; an empty handle when there is nothing to wait for.
    virtual engine::RoutineHandle UpdateAsync() = 0;
};

} // namespace Tessal::Common::Backend::Authentication
