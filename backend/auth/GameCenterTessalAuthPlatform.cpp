/*
 * Collects the Game Center player's identity in one routine and stores it for value and signature
 * to hand out. An update waits for the plugin's first authentication, takes the local player,
 * requests an identity verification signature and packs the answer into text fields. The routine
 * sets m_updated on its failure paths too, so once it has ended the getters stop throwing, and an
 * empty optional then means there is no identity.
 */
#include "backend/auth/GameCenterTessalAuthPlatform.h"

#include "backend/auth/signin/GameCenterPlugin.h"
#include "backend/auth/signin/GameCenterRequest.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <stdexcept>

namespace Tessal::Common::Backend::Authentication {

using Plugins::SignIn::GameCenterGenerateIdentityVerificationSignatureRequest;
using Plugins::SignIn::GameCenterPlugin;

// The digest is 32 bytes: the first 30 become 40 Base64 characters and the last 2 become 4 more
// with padding, 44 in all. GoogleTessalAuthPlatform builds its signature here too.
std::string GameCenterTessalAuthPlatform::SignatureOf(const std::string& accountId) {
    return Serialization::InvariantText::ToBase64(Utility::Checksum::ComputeSHA256(std::string_view(accountId)));
}

std::optional<std::map<std::string, std::string>> GameCenterTessalAuthPlatform::value() {
    if (!m_updated) throw std::logic_error("Not ready.");
    return m_value;
}

std::optional<std::string> GameCenterTessalAuthPlatform::signature() {
    if (!m_updated) throw std::logic_error("Not ready.");
    return m_signature;
}

// shared_from_this needs the object to be owned by a shared_ptr already. The routine holds that
// pointer, so the object lives until the update ends even if its owner lets go.
engine::RoutineHandle GameCenterTessalAuthPlatform::UpdateAsync() {
    return Utility::CoroutineUtil::StartCoroutine(UpdateRoutine(shared_from_this()));
}

engine::Routine GameCenterTessalAuthPlatform::UpdateRoutine(std::shared_ptr<GameCenterTessalAuthPlatform> self) {
    if (!GameCenterPlugin::isSupported()) {
        self->m_updated = true;
        co_return;
    }
    const double began = engine::Time::realtimeSinceStartupAsDouble();
    while (!GameCenterPlugin::initialAuthenticationComplete()) {
        if (engine::Time::realtimeSinceStartupAsDouble() - began > AUTHENTICATION_TIMEOUT) {
            engine::Debug::LogError("[GameCenterTessalAuthPlatform] Game Center did not authenticate in time");
            self->m_updated = true;
            co_return;
        }
        co_yield engine::NextFrame{};
    }
    const GameCenterPlugin::LocalPlayer player = GameCenterPlugin::GetLocalPlayer();
    if (!player.authenticated || player.playerID.empty()) {
        self->m_updated = true;
        co_return;
    }
    auto request = std::make_shared<GameCenterGenerateIdentityVerificationSignatureRequest>();
    request->timeout = SIGNATURE_TIMEOUT;
    co_yield GameCenterPlugin::GenerateIdentityVerificationSignatureRoutine(request);

    if (!request->error && request->publicKeyUrl && request->salt && request->signature) {
        namespace Invariant = Serialization::InvariantText;
        // Salt and signature are converted to Base64 and the timestamp to decimal text, since the
        // map holds strings. The "signature" field is the one Game Center returned for this
        // request, while m_signature depends on the player id alone.
        self->m_value = std::map<std::string, std::string>{
            {"playerId", player.playerID},
            {"publicKeyUrl", *request->publicKeyUrl},
            {"salt", Invariant::ToBase64(*request->salt)},
            {"signature", Invariant::ToBase64(*request->signature)},
            {"timestamp", std::to_string(request->timestamp)},
        };
        self->m_signature = SignatureOf(player.playerID);
    } else {
        // A failed request also drops the identity of an earlier update. If a field is missing but
        // no error was given, the log says "Invalid data".
        self->m_value.reset();
        self->m_signature.reset();
        engine::Debug::LogError("[GameCenterTessalAuthPlatform] Failed to get GameCenter identity verification "
                                "signature: " +
                                request->error.value_or("Invalid data"));
    }
    self->m_updated = true;
}

} // namespace Tessal::Common::Backend::Authentication
