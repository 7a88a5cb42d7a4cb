#pragma once
#include "backend/auth/TessalAuthTypes.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/IRequest.h"
#include "engine/loop/Routine.h"
#include "storage/Value.h"
#include "storage/files/IStorage.h"
#include "storage/serialization/IJsonSerializer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The client of the account service: gives the device a backend account and keeps
// its access token, proving the player's identity through the platform accounts
// signed in on the device (or anonymously where allowed). The login lives in the
// storage item "tessalauth" and survives restarts; the registered platforms and a
// temporary code live in memory. Authentication reuses the cached token while it
// is unexpired and every platform still shows the account it showed at the last
// login; otherwise it posts "api/v3/user/login" (or "api/v3/user/create" when there
// is nothing to send). One login request runs at a time: a second authentication
// waits frame by frame for the first. HTTPS only. Main thread; the routines keep
// the client alive while they run.
//
// The token is a credential: it is never logged, the request dumps hide the
// Authorization header, and the owner stores the item with owner-only rights and
// no backup generations (PrivateFileStorage).
namespace Tessal::Common::Backend::Authentication {

class TessalAuth : public ITessalAuth, public std::enable_shared_from_this<TessalAuth> {
public:
    static constexpr const char* STORAGE_KEY = "tessalauth";
    static constexpr const char* TESSAL_ID_KEY = "tessalId";
    static constexpr const char* TEMPORARY_CODE_KEY = "temporaryCode";
    static constexpr int32_t TIME_TOLERANCE = 60; // seconds taken off the service's expiry
    static constexpr const char* API_CREATE = "api/v3/user/create";
    static constexpr const char* API_LOGIN = "api/v3/user/login";
    static constexpr const char* API_DETACH = "api/v3/user/detach";
    static constexpr const char* API_GENERATE_TEMPORARY_CODE = "api/v3/user/generatetemporarycode";

    using DetachPlatformsCompleteHandler = std::function<void(bool success, const std::optional<Error>& error)>;
    using GenerateTemporaryCodeCompleteHandler =
        std::function<void(const std::optional<TempCode>& result, const std::optional<Error>& error)>;
    using Platforms = std::vector<std::shared_ptr<ITessalAuthPlatform>>;

    // Missing arguments are ArgumentNullExceptions naming "baseUri", "storage" or
    // "jsonSerializer"; a base address other than https is the InvalidOperationException
    // "TessalAuth only allowed when using https.". Loads the stored login.
    static std::shared_ptr<TessalAuth> Create(const HTTP::Uri& baseUri, std::shared_ptr<Utility::IStorage> storage,
                                              bool allowAnonymous,
                                              std::shared_ptr<Utility::IJsonSerializer> jsonSerializer,
                                              const Platforms& platforms = {});

    std::string tessalTag() const override { return m_data.tessalTag.value_or(""); }
    std::string accessToken() const override { return m_data.loginToken.value_or(""); }
    TessalAuthState state() override;
    engine::RoutineHandle AuthenticateAsync(AuthenticateCompleteHandler handler) override;
    void Invalidate() override;

    const std::optional<std::string>& temporaryCode() const { return m_temporaryCode; }
    void SetTemporaryCode(std::optional<std::string> code) { m_temporaryCode = std::move(code); }
    bool allowAnonymous() const { return m_allowAnonymous; }
    void SetAllowAnonymous(bool allow) { m_allowAnonymous = allow; }
    const HTTP::Uri& baseUri() const { return m_baseUri; }
    // The stored login as it is in memory.
    const PersistentAuthData& data() const { return m_data; }

    // In registration order.
    const Platforms& platforms() const { return m_platforms; }
    // Replaces a platform of the same name in its place.
    void AddPlatform(std::shared_ptr<ITessalAuthPlatform> platform);
    void RemovePlatform(std::string_view name);
    bool HasPlatform(std::string_view name) const;

    // Forgets the temporary code and empties the stored login.
    void Reset();
    engine::RoutineHandle DetachPlatformsAsync(std::vector<std::string> platformsToDetach,
                                               DetachPlatformsCompleteHandler handler);
    engine::RoutineHandle GenerateTemporaryCodeAsync(GenerateTemporaryCodeCompleteHandler handler);

    // The steps, for the routines and tests.
    bool CanAuthenticate();
    bool IsCachedTokenValid();
    // The login body and the signatures of the platforms that have a value.
    storage::ValueDict BuildLoginBody(std::map<std::string, std::optional<std::string>>& signatures);
    // The reply's error, or none when the login is now authorized. Saves.
    std::optional<Error> HandleAuthenticationResult(const HTTP::IRequest& request,
                                                    std::map<std::string, std::optional<std::string>> signatures);

private:
    struct Token {};

public:
    TessalAuth(Token, const HTTP::Uri& baseUri, std::shared_ptr<Utility::IStorage> storage, bool allowAnonymous,
               std::shared_ptr<Utility::IJsonSerializer> jsonSerializer);

private:
    static engine::Routine AuthenticateRoutine(std::shared_ptr<TessalAuth> self, AuthenticateCompleteHandler handler);
    static engine::Routine DetachRoutine(std::shared_ptr<TessalAuth> self, std::vector<std::string> names,
                                         DetachPlatformsCompleteHandler handler);
    static engine::Routine TemporaryCodeRoutine(std::shared_ptr<TessalAuth> self,
                                                GenerateTemporaryCodeCompleteHandler handler);
    HTTP::Uri ServiceUri(std::string_view path) const;
    std::optional<std::string> StoredSignature(const std::string& name) const;
    void Load();
    void Save();
    static Error HttpError(const HTTP::IRequest& request, std::string_view prefix);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    std::optional<std::string> m_temporaryCode;
    bool m_allowAnonymous = false;
    HTTP::Uri m_baseUri;
    std::shared_ptr<Utility::IStorage> m_storage;
    std::shared_ptr<Utility::IJsonSerializer> m_jsonSerializer;
    Platforms m_platforms;
    PersistentAuthData m_data;
};

} // namespace Tessal::Common::Backend::Authentication
