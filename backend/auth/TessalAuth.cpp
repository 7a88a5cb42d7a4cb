/*
 * Runs the login as a chain of steps over one record, m_data, which Load fills at creation and
 * Save writes to storage. AuthenticateRoutine refreshes the platforms, lets IsCachedTokenValid
 * judge the stored token and, if it no longer serves, sends what BuildLoginBody gives and passes
 * the reply to HandleAuthenticationResult. The signatures gathered with the body are stored on
 * success, and the next validity check compares against them. Detaching and temporary codes need
 * an Authorized state and send the access token along.
 */
#include "backend/auth/TessalAuth.h"

#include "backend/auth/TessalAuthError.h"

#include "backend/http/requests/RequestExtensions.h"
#include "backend/http/requests/ResponseExtensions.h"
#include "backend/services/ServiceResponse.h"
#include "backend/services/ServiceUri.h"
#include "backend/services/TessalWebClient.h"
#include "engine/loop/Debug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/Exceptions.h"
#include "storage/files/StorageExtensions.h"

#include <algorithm>
#include <utility>

namespace Tessal::Common::Backend::Authentication {

using HTTP::RequestExtensions;
using HTTP::ResponseExtensions;
using Utility::CoroutineUtil;

namespace {

template <class T>
std::optional<ServiceResponse<T>> ParseReply(const HTTP::IRequest& request, Utility::IJsonSerializer& serializer) {
    const std::shared_ptr<HTTP::IResponse> response = request.response();
    if (!response) return std::nullopt;
    std::optional<ServiceResponse<T>> reply;
    if (!ResponseExtensions::TryParseJson(*response, reply, serializer)) return std::nullopt;
    return reply;
}

Error MakeError(std::string category, int32_t code, std::string message) {
    Error error;
    error.category = std::move(category);
    error.code = code;
    error.message = std::move(message);
    return error;
}

// A successful status alone is not enough: the body must also have parsed and carry a result. A
// 200 reply that holds only an error counts as a failure, and the callers then pass on that error.
bool Succeeded(const HTTP::IRequest& request, const auto& reply) {
    return request.isSuccessful() && reply && reply->result;
}

} // namespace

TessalAuth::TessalAuth(Token, const HTTP::Uri& baseUri, std::shared_ptr<Utility::IStorage> storage, bool allowAnonymous,
                       std::shared_ptr<Utility::IJsonSerializer> jsonSerializer)
    : m_allowAnonymous(allowAnonymous), m_baseUri(baseUri), m_storage(std::move(storage)),
      m_jsonSerializer(std::move(jsonSerializer)) {}

std::shared_ptr<TessalAuth> TessalAuth::Create(const HTTP::Uri& baseUri, std::shared_ptr<Utility::IStorage> storage,
                                               bool allowAnonymous,
                                               std::shared_ptr<Utility::IJsonSerializer> jsonSerializer,
                                               const Platforms& platforms) {
    if (baseUri.empty()) throw Utility::ArgumentNullException("baseUri");
    if (!storage) throw Utility::ArgumentNullException("storage");
    if (!jsonSerializer) throw Utility::ArgumentNullException("jsonSerializer");
    if (baseUri.Scheme() != "https")
        throw Utility::InvalidOperationException("TessalAuth only allowed when using https.");
    auto auth =
        std::make_shared<TessalAuth>(Token{}, baseUri, std::move(storage), allowAnonymous, std::move(jsonSerializer));
    for (const auto& platform : platforms)
        if (platform) auth->AddPlatform(platform);
    // Load catches its own storage errors, so an unreadable item gives an empty login here and not
    // a failed creation.
    auth->Load();
    return auth;
}

// Expiry is noticed only when somebody asks: an Authorized login whose time has passed turns
// Expired on this call. Code that needs the current state must therefore call this and not read
// m_data.state.
TessalAuthState TessalAuth::state() {
    if (m_data.state == TessalAuthState::Authorized && m_data.expires < ::DateTime::UtcNow())
        m_data.state = TessalAuthState::Expired; // saved with the next save
    return m_data.state;
}

void TessalAuth::Invalidate() {
    if (state() != TessalAuthState::Authorized) {
        LogWarning("Invalidate called when not Authorized. This has no effect.");
        return;
    }
    // The token and account id stay in the record; the state alone makes IsCachedTokenValid refuse
    // the token, and the next login still names the same account.
    m_data.state = TessalAuthState::Invalid;
    Save();
}

void TessalAuth::AddPlatform(std::shared_ptr<ITessalAuthPlatform> platform) {
    if (!platform) throw Utility::ArgumentNullException("platform");
    const std::string name = platform->name();
    for (auto& registered : m_platforms) {
        if (registered->name() == name) {
            registered = std::move(platform);
            return;
        }
    }
    m_platforms.push_back(std::move(platform));
}

void TessalAuth::RemovePlatform(std::string_view name) {
    // The stored signature stays, but IsCachedTokenValid goes through the registered platforms
    // only, so a removal by itself does not end the cached login.
    std::erase_if(m_platforms, [&](const auto& platform) { return platform->name() == name; });
}

bool TessalAuth::HasPlatform(std::string_view name) const {
    return std::any_of(m_platforms.begin(), m_platforms.end(),
                       [&](const auto& platform) { return platform->name() == name; });
}

void TessalAuth::Reset() {
    m_temporaryCode.reset();
    // With the account id gone too, the next login starts without it: from a temporary code set
    // later, from the platforms, or as a newly created account.
    m_data = PersistentAuthData{};
    Save();
}

bool TessalAuth::CanAuthenticate() {
    if (m_allowAnonymous) return true;
    return std::any_of(m_platforms.begin(), m_platforms.end(),
                       [](const auto& platform) { return platform->value().has_value(); });
}

std::optional<std::string> TessalAuth::StoredSignature(const std::string& name) const {
    if (!m_data.signatures) return std::nullopt;
    auto found = m_data.signatures->find(name);
    return found == m_data.signatures->end() ? std::nullopt : found->second;
}

bool TessalAuth::IsCachedTokenValid() {
    if (state() != TessalAuthState::Authorized || !m_data.loginToken || m_data.loginToken->empty()) return false;
    // Two empty optionals compare equal, so a platform that was signed out at the last login and
    // still is does not force a new one. Signing in, signing out or changing the account breaks
    // the match. With no platforms registered the check passes on the state and token alone.
    return std::all_of(m_platforms.begin(), m_platforms.end(), [&](const auto& platform) {
        return platform->signature() == StoredSignature(platform->name());
    });
}

storage::ValueDict TessalAuth::BuildLoginBody(std::map<std::string, std::optional<std::string>>& signatures) {
    storage::ValueDict body;
    const bool hasId = m_data.tessalId && !m_data.tessalId->empty();
    if (hasId)
        body.Set(TESSAL_ID_KEY, *m_data.tessalId);
    else if (m_temporaryCode && !m_temporaryCode->empty())
        body.Set(TEMPORARY_CODE_KEY, *m_temporaryCode);
    for (const auto& platform : m_platforms) {
        std::optional<std::map<std::string, std::string>> value = platform->value();
        if (!value) continue;
        const std::string name = platform->name();
        std::optional<std::string> signature = platform->signature();
        // Recorded before the skip below: the map replaces the stored one after a successful
        // login, so an unchanged platform left out of it would look changed at the next check.
        signatures[name] = signature;
        // An account that was part of the last login need not be sent again. With an id stored,
        // platform A unchanged and B switched to another account, the body holds the id and B,
        // while signatures holds both. Without an id every account shown is sent.
        if (hasId && signature == StoredSignature(name)) continue;
        storage::ValueDict members;
        for (const auto& [key, text] : *value)
            members.Set(key, text);
        body.Set(name, storage::Value(std::move(members)));
    }
    return body;
}

std::optional<Error>
TessalAuth::HandleAuthenticationResult(const HTTP::IRequest& request,
                                       std::map<std::string, std::optional<std::string>> signatures) {
    std::optional<ServiceResponse<AccessTokenResult>> reply = ParseReply<AccessTokenResult>(request, *m_jsonSerializer);
    std::optional<Error> error;
    if (Succeeded(request, reply)) {
        const AccessTokenResult& result = *reply->result;
        m_data.loginToken = result.accessToken;
        m_data.tessalId = result.tessalId;
        m_data.tessalTag = result.tessalTag;
        m_data.state = TessalAuthState::Authorized;
        ::DateTime expires = result.expires.ToUniversalTime() - TimeSpan::FromSeconds(TIME_TOLERANCE);
        // Worked example: the service gives 13:05 as expiry and 12:05 in its Date header while the
        // device shows 12:00. The tolerance makes that 13:04, and the five minutes of difference
        // make it 12:59 on the device's clock, the one state() compares with.
        const ::DateTime now = ::DateTime::UtcNow();
        // The service's clock may differ from the device's: its Date header tells by how much.
        if (std::optional<::DateTime> date =
                request.response()->headers().Get("Date", std::optional<::DateTime>(), false))
            expires = expires - (date->ToUniversalTime() - now);
        // An expiry already past would make state() report Expired at once, and each
        // authentication would log in again. A year from now is stored instead, which keeps the
        // token in use unless it is invalidated or a platform's account changes.
        if (expires < now) {
            LogError("Access token expire time returned by server is in the past. This is an error.");
            expires = now.AddYears(1);
        }
        m_data.expires = expires;
        m_data.signatures = std::move(signatures);
    } else {
        error = reply && reply->error ? *reply->error : HttpError(request, "Authenticate request failed: ");
        // Token, id and signatures keep their former values, so the next attempt compares and
        // sends from the last good login.
        m_data.state = TessalAuthState::Error;
    }
    Save();
    return error;
}

engine::RoutineHandle TessalAuth::AuthenticateAsync(AuthenticateCompleteHandler handler) {
    return CoroutineUtil::StartCoroutine(AuthenticateRoutine(shared_from_this(), std::move(handler)));
}

engine::Routine TessalAuth::AuthenticateRoutine(std::shared_ptr<TessalAuth> self, AuthenticateCompleteHandler handler) {
    std::optional<Error> error;
    while (self->state() == TessalAuthState::Authenticating)
        co_yield {};
    std::vector<engine::RoutineHandle> updates;
    // The loop walks a copy, so a change to the registered platforms during UpdateAsync cannot
    // upset it. The updates are all started before the first wait and can run side by side; an
    // empty handle, as from a platform that is not supported here, is skipped.
    for (const auto& platform : Platforms(self->m_platforms))
        updates.push_back(platform->UpdateAsync());
    for (engine::RoutineHandle update : updates)
        if (update) co_yield update;

    if (!self->CanAuthenticate()) {
        error = MakeError("TessalAuth", static_cast<int32_t>(TessalAuthError::NoPlatformsLoggedIn),
                          "Could not authenticate, because user is not logged in to any of the supported platforms");
        self->Save();
    } else if (!self->IsCachedTokenValid()) {
        self->m_data.state = TessalAuthState::Authenticating; // never saved on its own
        // Taken together with the body, before the wait: if the player switches accounts while the
        // request runs, the stored signatures are those sent, and the next check sees the
        // difference.
        std::map<std::string, std::optional<std::string>> signatures;
        storage::ValueDict body = self->BuildLoginBody(signatures);
        HTTP::RequestPtr request;
        // Empty means no account id, no temporary code and no platform account, which
        // CanAuthenticate lets through only for anonymous use; a new account is created then.
        if (body.empty()) {
            request = TessalWebClient::CreatePost(self->ServiceUri(API_CREATE));
        } else {
            request = RequestExtensions::WithJsonContent(TessalWebClient::CreatePost(self->ServiceUri(API_LOGIN)),
                                                         storage::Value(std::move(body)), *self->m_jsonSerializer);
        }
        engine::RoutineHandle sending = RequestExtensions::SendAsync(request);
        co_yield sending;
        error = self->HandleAuthenticationResult(*request, std::move(signatures));
    }
    if (handler) handler(self->state() == TessalAuthState::Authorized, error);
}

engine::RoutineHandle TessalAuth::DetachPlatformsAsync(std::vector<std::string> platformsToDetach,
                                                       DetachPlatformsCompleteHandler handler) {
    return CoroutineUtil::StartCoroutine(
        DetachRoutine(shared_from_this(), std::move(platformsToDetach), std::move(handler)));
}

engine::Routine TessalAuth::DetachRoutine(std::shared_ptr<TessalAuth> self, std::vector<std::string> names,
                                          DetachPlatformsCompleteHandler handler) {
    if (names.empty()) co_return;
    if (self->state() != TessalAuthState::Authorized) {
        LogError("DetachPlatformsAsync: Not authorized.");
        co_return;
    }
    storage::ValueList list;
    for (const auto& name : names)
        list.emplace_back(name);
    storage::ValueDict body;
    body.Set("detach", storage::Value(std::move(list)));
    HTTP::RequestPtr request =
        RequestExtensions::WithJsonContent(TessalWebClient::CreatePost(self->ServiceUri(API_DETACH)),
                                           storage::Value(std::move(body)), *self->m_jsonSerializer);
    // Set here: the state was checked above and the address is the client's https base.
    request->headers().Set("Authorization", "TessalAuth AccessToken=\"" + self->accessToken() + "\"");
    engine::RoutineHandle sending = RequestExtensions::SendAsync(request);
    co_yield sending;

    std::optional<ServiceResponse<AccessTokenResult>> reply =
        ParseReply<AccessTokenResult>(*request, *self->m_jsonSerializer);
    std::optional<Error> error;
    if (Succeeded(*request, reply)) {
        // The token from the reply takes the place of the one sent. With its signature erased, a
        // detached platform that still shows an account no longer matches, so the next
        // authentication logs in and sends that account again.
        self->m_data.loginToken = reply->result->accessToken;
        if (self->m_data.signatures)
            for (const auto& name : names)
                self->m_data.signatures->erase(name);
        self->Save();
    } else {
        error = reply && reply->error ? *reply->error : HttpError(*request, "Detach request failed: ");
    }
    if (handler) handler(!error, error);
}

engine::RoutineHandle TessalAuth::GenerateTemporaryCodeAsync(GenerateTemporaryCodeCompleteHandler handler) {
    return CoroutineUtil::StartCoroutine(TemporaryCodeRoutine(shared_from_this(), std::move(handler)));
}

engine::Routine TessalAuth::TemporaryCodeRoutine(std::shared_ptr<TessalAuth> self,
                                                 GenerateTemporaryCodeCompleteHandler handler) {
    if (self->state() != TessalAuthState::Authorized) {
        LogError("GenerateTemporaryCodeAsync: Not authorized.");
        co_return;
    }
    HTTP::RequestPtr request = TessalWebClient::CreatePost(self->ServiceUri(API_GENERATE_TEMPORARY_CODE));
    request->headers().Set("Authorization", "TessalAuth AccessToken=\"" + self->accessToken() + "\"");
    engine::RoutineHandle sending = RequestExtensions::SendAsync(request);
    co_yield sending;

    std::optional<ServiceResponse<TempCode>> reply = ParseReply<TempCode>(*request, *self->m_jsonSerializer);
    std::optional<TempCode> result;
    std::optional<Error> error;
    if (Succeeded(*request, reply)) {
        result = *reply->result;
        // Kept in memory for BuildLoginBody, which uses it while no account id is stored. A failed
        // request leaves an earlier code in place.
        self->m_temporaryCode = result->code;
    } else {
        error = reply && reply->error ? *reply->error : HttpError(*request, "Generate temporary code request failed: ");
        LogError("GenerateTemporaryCodeAsync: " + error->message);
    }
    if (handler) handler(result, error);
}

HTTP::Uri TessalAuth::ServiceUri(std::string_view path) const {
    return Backend::ServiceUri::Join(m_baseUri, path);
}

Error TessalAuth::HttpError(const HTTP::IRequest& request, std::string_view prefix) {
    const std::shared_ptr<HTTP::IResponse> response = request.response();
    // Code 0 stands for no response at all; otherwise it is the HTTP status.
    return MakeError("HTTP", response ? response->status() : 0, std::string(prefix) + request.statusMessage());
}

void TessalAuth::Load() {
    try {
        if (m_storage->ItemExists(STORAGE_KEY)) {
            m_data = Utility::StorageExtensions::Load<PersistentAuthData>(*m_storage, STORAGE_KEY);
            // A login interrupted by a crash is no login.
            if (m_data.state == TessalAuthState::Authenticating) m_data.state = TessalAuthState::None;
            return;
        }
    } catch (const std::exception& e) {
        LogError(std::string("Load error: ") + e.what());
    }
    m_data = PersistentAuthData{};
}

void TessalAuth::Save() {
    // A running login is saved as the state it started from.
    PersistentAuthData stored = m_data;
    // The copy alone is changed. m_data stays Authenticating, so a routine waiting in
    // AuthenticateRoutine does not start a second login because of a save in between.
    if (stored.state == TessalAuthState::Authenticating) stored.state = TessalAuthState::None;
    try {
        m_storage->Save(STORAGE_KEY, Serialization::Parsing::ValueRef::Of(stored));
    } catch (const std::exception& e) {
        // A failed save is only logged, and the login goes on from memory for the rest of this
        // run.
        LogError(std::string("Save error: ") + e.what());
    }
}

void TessalAuth::LogWarning(std::string_view message) {
    engine::Debug::LogWarning("[TessalAuth] " + std::string(message));
}

void TessalAuth::LogError(std::string_view message) {
    engine::Debug::LogError("[TessalAuth] " + std::string(message));
}

} // namespace Tessal::Common::Backend::Authentication
