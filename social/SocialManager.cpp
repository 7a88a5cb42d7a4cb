#include "social/SocialManager.h"

#include "analytics/facade/Flurry.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "backend/http/IRequest.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Event.h"
#include "engine/rendering/Texture2D.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Strings.h"
#include "platform/notifications/RemoteNotificationControl.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "social/facebook/FacebookImageDownloader.h"
#include "social/gamecenter/SocialManagerIOS.h"
#include "social/hooks/SocialOutbound.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/PreferencesSave.h"
#include "storage/save/SocialSave.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

using Tessal::Common::Plugins::SignIn::GameCenterPlugin;

struct Shared {
    std::unique_ptr<SocialManager> instance;
    bool quitting = false;
    bool creating = false;
};
Shared& S() {
    static Shared shared;
    return shared;
}

std::string Text(std::optional<std::string_view> text, std::string_view fallback) {
    return std::string(text.value_or(fallback));
}

} // namespace

SocialManager::SocialManager() = default;

SocialManager::~SocialManager() {
    for (engine::RoutineHandle& routine : _routines)
        Tessal::Common::Utility::CoroutineUtil::StopCoroutine(routine);
}

SocialManager* SocialManager::instance() {
    Init();
    return S().instance.get();
}

SocialManager* SocialManager::existing() {
    return S().instance.get();
}

void SocialManager::Init() {
    Shared& s = S();
    if (s.instance || s.quitting || s.creating) return;
    s.creating = true;
    s.instance.reset(new SocialManager());
    s.instance->Create();
    s.creating = false;
}

void SocialManager::OnApplicationQuit() {
    S().quitting = true;
}

void SocialManager::ResetForTests() {
    S().instance.reset();
    S().quitting = false;
    SocialManagerIOS::ResetForTests();
}

void SocialManager::Create() {
    _connections.push_back(
        engine::Application::focusChanged().Subscribe([this](bool focused) { OnApplicationFocus(focused); }));
    _connections.push_back(engine::Application::pauseChanged().Subscribe([this](bool paused) {
        // Only a return from a pause is a resume, not the first report at launch.
        if (paused)
            _paused = true;
        else if (std::exchange(_paused, false))
            OnApplicationResume();
    }));
    _connections.push_back(engine::Application::quitting().Subscribe([] { OnApplicationQuit(); }));
    _connections.push_back(Info::AgeRestriction::restrictionChanged().Subscribe([this] { OnAgeRestrictionChanged(); }));
    _connections.push_back(AppRefresh::hasRefreshed.Subscribe([this](RefreshType type) { OnAppRefreshed(type); }));
    CreateFacebookSessionIfNeeded();
    if (PreferencesSave::remoteNotificationsEnabled())
        RemoteNotificationControl::Enable(
            [](const std::optional<std::string>& token, const std::optional<std::string>& old) {
                if (SocialManager* m = existing()) m->OnRemoteNotificationsEnabled(token, old);
            },
            NOTIFICATION_SOUND_NAME);
    _connections.push_back(
        facebookPictureDownloadedHandler().Subscribe([this](const std::shared_ptr<FacebookProfile>& profile) {
            if (profile == _fbProfile) {
                if (localUserUpdated.HasSubscribers()) localUserUpdated.Invoke();
                return;
            }
            if (!_friends) return;
            for (auto it = _friends->rbegin(); it != _friends->rend(); ++it)
                if ((*it)->fbProfile == profile) {
                    (*it)->InvokeUpdatedHandler();
                    return;
                }
        }));
    _connections.push_back(SocialManagerIOS::playerPhotoDownloadedHandler().Subscribe(
        [this](const std::shared_ptr<GameCenterProfile>& profile) {
            if (profile == _gcProfile) {
                if (localUserUpdated.HasSubscribers()) localUserUpdated.Invoke();
                return;
            }
            if (!_friends) return;
            for (auto it = _friends->rbegin(); it != _friends->rend(); ++it)
                if ((*it)->gcProfile == profile) {
                    (*it)->InvokeUpdatedHandler();
                    return;
                }
        }));
    if (HasFacebookAccessToken()) FacebookLogin({});
    Invalidate();
}

engine::RoutineHandle SocialManager::Start(engine::Routine routine) {
    // Finished handles are dropped now and then so the list stays short.
    std::erase_if(_routines, [](const engine::RoutineHandle& h) { return !engine::Routines::IsRunning(h); });
    engine::RoutineHandle handle = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(std::move(routine));
    _routines.push_back(handle);
    return handle;
}

void SocialManager::LogError(const std::string& message) {
    engine::Debug::LogError(message);
}

SharedEvent<>& SocialManager::friendsChangedHandler() {
    static SharedEvent<> event;
    return event;
}

SharedEvent<const std::shared_ptr<FacebookProfile>&>& SocialManager::facebookPictureDownloadedHandler() {
    static SharedEvent<const std::shared_ptr<FacebookProfile>&> event;
    return event;
}

// ---- friends

SocialManager::FriendList SocialManager::FriendsSortedByScore() const {
    FriendList copy = _friends ? *_friends : FriendList{};
    std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a->score > b->score; });
    return copy;
}

SocialManager::FriendList SocialManager::FriendsSortedByCash() {
    FriendList copy = _friends ? *_friends : FriendList{};
    std::vector<std::pair<int32_t, std::shared_ptr<Friend>>> keyed;
    for (const auto& f : copy) {
        keyed.emplace_back(f->gamesToCashIn(), f);
        SaveStatus(*f);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        copy[i] = keyed[i].second;
    return copy;
}

std::shared_ptr<Friend> SocialManager::FindFriend(int32_t userid) const {
    if (!_friends) return nullptr;
    for (const auto& f : *_friends)
        if (f->userid == userid) return f;
    return nullptr;
}

void SocialManager::SaveStatus(const Friend& f) {
    if (f.statusKey.empty()) return;
    SocialSave::friendStatus()[f.statusKey] = f.status;
}

void SocialManager::CollectFriendReward(Friend& f) {
    f.status.gamesCashedIn = f.games;
    SaveStatus(f);
}

int32_t SocialManager::CashIn(Friend& f, int32_t max) {
    const int32_t n = f.games - f.status.gamesCashedIn;
    if (n < 1) return 0;
    f.status.gamesCashedIn = f.games;
    SaveStatus(f);
    return std::max(n, max);
}

int32_t SocialManager::CashInAll(int32_t maxPerFriend) {
    if (!_friends) return 0;
    int32_t sum = 0;
    for (const auto& f : *_friends)
        sum += CashIn(*f, maxPerFriend);
    return sum;
}

void SocialManager::SetPokeFirstTime(Friend& f) {
    f.status.lastPokeTime = Tessal::CDateTime::UtcNow();
    SaveStatus(f);
}

void SocialManager::FriendsDidChange() {
    if (friendsChangedHandler().HasSubscribers()) friendsChangedHandler().Invoke();
}

void SocialManager::FriendConsolidationDidFinish(bool success) {
    if (friendsConsolidatedHandler.HasSubscribers()) friendsConsolidatedHandler.Invoke(success);
    FriendsDidChange();
}

// ---- own identity

std::shared_ptr<engine::Texture2D> SocialManager::localUserImage() const {
    if (_fbProfile) return _fbProfile->image;
    if (_gcProfile) return _gcProfile->image;
    return nullptr;
}

std::string SocialManager::localUserRealName() const {
    if (_fbProfile) return _fbProfile->name;
    return Text(Strings::Get("PLAYER_GENERIC_NAME"), "PLAYER_GENERIC_NAME");
}

std::string SocialManager::localDisplayName() const {
    if (_fbProfile) return _fbProfile->name;
    if (_gcProfile) return _gcProfile->displayName;
    return Text(Strings::Get("PLAYER_SELF_REFERENCE"), "PLAYER_SELF_REFERENCE");
}

// ---- pictures

std::optional<std::string> SocialManager::PictureAddress(const std::string& baseUrl, const std::string& id,
                                                         SocialPictureSize size) {
    // The id comes from the social network's answers: only a number may become a path.
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    if (baseUrl.rfind("https://", 0) != 0) return std::nullopt;
    std::string address = baseUrl;
    if (address.back() != '/') address += '/';
    return address + id +
           (size == SocialPictureSize::Normal ? "/picture?width=64&height=64" : "/picture?width=300&height=300");
}

int32_t SocialManager::PictureMaxSide(SocialPictureSize size) {
    return size == SocialPictureSize::Normal ? 2 * 64 : 2 * 300;
}

engine::Routine SocialManager::DownloadPictureForProfile(
    std::shared_ptr<FacebookProfile> profile, SocialPictureSize size,
    std::function<void(const std::shared_ptr<FacebookProfile>&, std::shared_ptr<engine::Texture2D>)> handler) {
    if (!profile) {
        LogError("facebook profile was null in DownloadFacebookPictures!");
        co_return;
    }
    std::optional<std::string> address =
        PictureAddress(BuildConfiguration::Get().facebookPictureUrl, profile->id, size);
    if (!address) LogError("SocialManager: no picture address for a profile id that is not a number");
    auto reply = std::make_shared<std::shared_ptr<Tessal::Common::HTTP::IRequest>>();
    engine::RoutineHandle sending = address ? FacebookImageDownloader::Send(*address, reply) : engine::RoutineHandle{};
    if (sending) co_yield sending;
    std::shared_ptr<engine::Texture2D> texture = FacebookImageDownloader::Decode(*reply, PictureMaxSide(size));
    if (handler) handler(profile, std::move(texture));
}

void SocialManager::OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                                std::shared_ptr<engine::Texture2D> picture) {
    // 8 x 8 is what the network sends for a picture it does not have.
    if (!profile || !picture || (picture->width() == 8 && picture->height() == 8)) return;
    picture->SetWrapMode(engine::TextureWrapMode::Clamp);
    profile->image = std::move(picture);
    if (facebookPictureDownloadedHandler().HasSubscribers()) facebookPictureDownloadedHandler().Invoke(profile);
}

void SocialManager::DownloadLargePictureForUser(
    const std::shared_ptr<Friend>& f,
    std::function<void(const std::shared_ptr<Friend>&, std::shared_ptr<engine::Texture2D>)> handler) {
    if (!handler || !f) return;
    if (f->relation() & Friend::RELATION_FACEBOOK_MASK) {
        Start(DownloadPictureForProfile(
            f->fbProfile, SocialPictureSize::Large,
            [f, handler](const std::shared_ptr<FacebookProfile>&, std::shared_ptr<engine::Texture2D> t) {
                handler(f, std::move(t));
            }));
    } else if (SocialManagerIOS* ios = SocialManagerIOS::instance();
               ios && (f->relation() & Friend::RELATION_GAMECENTER_MASK)) {
        Start(ios->DownloadPictureForProfile(
            f->gcProfile, static_cast<int32_t>(SocialPictureSize::Large),
            [f, handler](const std::shared_ptr<GameCenterProfile>&, std::shared_ptr<engine::Texture2D> t) {
                handler(f, std::move(t));
            }));
    }
}

void SocialManager::DownloadFacebookPictures(const std::map<std::string, std::shared_ptr<FacebookProfile>>& profiles) {
    std::vector<std::shared_ptr<FacebookProfile>> missing;
    for (const auto& [id, profile] : profiles)
        if (profile && !profile->image) missing.push_back(profile);
    Start(DownloadFacebookPicturesRoutine(std::move(missing), ++_downloadFacebookPicturesContext));
}

engine::Routine SocialManager::DownloadFacebookPicturesRoutine(std::vector<std::shared_ptr<FacebookProfile>> profiles,
                                                               int32_t context) {
    for (const auto& profile : profiles) {
        // Made before the await: GCC destroys temporaries of an awaited expression twice.
        engine::Routine download = DownloadPictureForProfile(
            profile, SocialPictureSize::Normal,
            [this](const std::shared_ptr<FacebookProfile>& p, std::shared_ptr<engine::Texture2D> t) {
                OnDownloadedFacebookPicture(p, std::move(t));
            });
        co_await std::move(download);
        while (_pausePhotoDownloading && context == _downloadFacebookPicturesContext)
            co_yield {};
        if (context != _downloadFacebookPicturesContext) co_return;
    }
}

void SocialManager::SetPausePhotoDownloading(bool value) {
    if (SocialManagerIOS::isInstanced()) SocialManagerIOS::instance()->SetPausePhotoDownloading(value);
    _pausePhotoDownloading = value;
}

// ---- Game Center

void SocialManager::InitGameCenter() {
    // None once the application is quitting: nothing more is signed in then.
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    if (!ios) return;
    ios->SetGameCenterState(SocialManagerIOS::GCState::Authenticating);
    if (!_didAddAuthenticationHandlerToGameCenter) {
        _didAddAuthenticationHandlerToGameCenter = true;
        _connections.push_back(GameCenterPlugin::authenticationEvent().Subscribe(
            [this](bool hasLoginView, int32_t errorCode, const GameCenterPlugin::Error& error) {
                OnGameCenterAuthentication(hasLoginView, errorCode, error);
            }));
    }
    if (!GameCenterPlugin::initialAuthenticationComplete())
        GameCenterPlugin::Init();
    else
        OnGameCenterAuthentication(GameCenterPlugin::hasLoginView(), 0, std::nullopt);
}

void SocialManager::OnGameCenterAuthentication(bool, int32_t, const std::optional<std::string>&) {
    SocialManagerIOS* ios = SocialManagerIOS::instance();
    if (!ios) return;
    const GameCenterPlugin::LocalPlayer player = GameCenterPlugin::GetLocalPlayer();
    if (!player.authenticated) {
        if (ios->gameCenterState() == SocialManagerIOS::GCState::LoggedOut) return;
        ios->SetGameCenterState(SocialManagerIOS::GCState::LoggedOut);
        Invalidate();
        FriendsDidChange();
        return;
    }
    const DateTime now = Tessal::CDateTime::Now();
    // Another player signed in: the held profile is not theirs.
    if (_gcProfile && (_gcProfile->id != player.playerID || (now - _gcProfile->refreshedTime).TotalSeconds() > 600))
        _gcProfile.reset();
    if (!_gcProfile) {
        auto profile = std::make_shared<GameCenterProfile>();
        profile->id = player.playerID;
        profile->alias = player.alias;
        profile->displayName = player.displayName;
        profile->refreshedTime = now;
        _gcProfile = profile;
        GameCenterPlugin::LoadPhoto(player.playerID, GameCenterPlugin::PhotoSize::Small, 50, 50,
                                    [this, alive = std::weak_ptr<int>(_alive),
                                     profile](const std::string&, const std::shared_ptr<engine::Texture2D>& photo,
                                              const GameCenterPlugin::Error&) {
                                        if (alive.expired() || _gcProfile != profile || !photo) return;
                                        profile->image = photo;
                                        if (localUserUpdated.HasSubscribers()) localUserUpdated.Invoke();
                                    });
        InitAchievements();
    }
    Flurry::LogGameCenterLogin();
    // Load the friends, then run the backend cycle: every outcome ends signed in.
    ios->LoadFriends([this, alive = std::weak_ptr<int>(_alive)] {
        if (alive.expired()) return;
        if (SocialManagerIOS* gc = SocialManagerIOS::instance()) gc->PerformLoadFriendsDoneActions();
        Invalidate();
        FriendsDidChange();
    });
}

void SocialManager::ClearGameCenter() {
    _gcProfile.reset();
    if (_friends) {
        std::erase_if(*_friends, [](const auto& f) { return f->gcProfile && !f->fbProfile; });
        for (const auto& f : *_friends)
            f->gcProfile.reset();
    }
    if (SocialManagerIOS* ios = SocialManagerIOS::instance()) {
        ios->ClearFriends();
        ios->AbortAsynchronousProcesses();
    }
    _consolidationState &= ~GAMECENTER_CONSOLIDATED;
}

bool SocialManager::gamecenterIsLoggedIn() const {
    return SocialManagerIOS::isInstanced() &&
           SocialManagerIOS::instance()->gameCenterState() != SocialManagerIOS::GCState::Authenticating &&
           _gcProfile != nullptr;
}

bool SocialManager::gamecenterIsLoggedOut() const {
    return !SocialManagerIOS::isInstanced() ||
           SocialManagerIOS::instance()->gameCenterState() == SocialManagerIOS::GCState::LoggedOut;
}

// ---- reactions

void SocialManager::OnApplicationResume() {
    if (HasFacebookAccessToken()) FacebookLogin({});
    if (PreferencesSave::remoteNotificationsEnabled() && RemoteNotificationControl::GetDeviceToken().empty())
        RemoteNotificationControl::Enable(
            [](const std::optional<std::string>& token, const std::optional<std::string>& old) {
                if (SocialManager* m = existing()) m->OnRemoteNotificationsEnabled(token, old);
            },
            NOTIFICATION_SOUND_NAME);
}

void SocialManager::OnAgeRestrictionChanged() {
    if (!Info::AgeRestriction::isRestricted()) return;
    FacebookLogout();
    SocialTournament::RefreshTournament();
}

void SocialManager::OnAppRefreshed(RefreshType type) {
    if (AppRefresh::HasFlag(type, RefreshType::Data) && FacebookRewardsInfo::CanPayoutReward()) FacebookLogout();
    if (AppRefresh::HasFlag(type, RefreshType::Data) || AppRefresh::HasFlag(type, RefreshType::UI)) {
        _consolidatedFriendsCompleted = false;
        Invalidate();
    }
}
