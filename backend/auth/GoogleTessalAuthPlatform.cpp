/*
 * Keeps the Google profile found by the latest update and builds the login fields and the
 * signature from it on request. An update waits for the plugin to be initialised, makes a silent
 * sign-in and changes m_profile only as it ends, so until then the getters still answer from the
 * profile before. A sign-in that fails or lacks a needed field clears the profile. Unlike the Game
 * Center counterpart, the getters return an empty optional before the first update instead of
 * throwing.
 */
#include "backend/auth/GoogleTessalAuthPlatform.h"

#include "backend/auth/GameCenterTessalAuthPlatform.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

namespace Tessal::Common::Backend::Authentication {

using Plugins::SignIn::GoogleSignInPlugin;
using Plugins::SignIn::GoogleSignInPluginRequest;

std::optional<std::map<std::string, std::string>> GoogleTessalAuthPlatform::value() {
    if (!m_profile) return std::nullopt;
    return std::map<std::string, std::string>{{"googleId", m_profile->userId},
                                              {"serverAuthCode", m_profile->serverAuthCode}};
}

std::optional<std::string> GoogleTessalAuthPlatform::signature() {
    if (!m_profile) return std::nullopt;
    // Hashes the user id alone, so a new server auth code does not change the signature.
    return GameCenterTessalAuthPlatform::SignatureOf(m_profile->userId);
}

engine::RoutineHandle GoogleTessalAuthPlatform::UpdateAsync() {
    if (!GoogleSignInPlugin::isSupported()) return {};
    return Utility::CoroutineUtil::StartCoroutine(UpdateRoutine(shared_from_this()));
}

// Takes the shared_ptr by value, so the object lives until the update ends.
engine::Routine GoogleTessalAuthPlatform::UpdateRoutine(std::shared_ptr<GoogleTessalAuthPlatform> self) {
    const double began = engine::Time::realtimeSinceStartupAsDouble();
    while (!GoogleSignInPlugin::isInitialized()) {
        if (engine::Time::realtimeSinceStartupAsDouble() - began > PLUGIN_TIMEOUT) {
            engine::Debug::LogError("[GoogleTessalAuthPlatform] Google sign-in did not start in time");
            self->m_profile.reset();
            co_return;
        }
        co_yield engine::NextFrame{};
    }
    auto request = std::make_shared<GoogleSignInPluginRequest>();
    request->silent = true;
    // The wait above must have seen the plugin initialised before instance() is used.
    engine::RoutineHandle signing = GoogleSignInPlugin::instance()->SignIn(request, nullptr);
    co_yield signing;
    // The bridge ends every sign-in, with an error when the native side is silent.
    // A profile without a server auth code cannot log in: the service needs the code.
    if (request->errorCode == 0 && request->profile && !request->profile->userId.empty() &&
        !request->profile->serverAuthCode.empty())
        self->m_profile = request->profile;
    else
        self->m_profile.reset();
}

} // namespace Tessal::Common::Backend::Authentication
