/*
 * Keeps one component that loads the Game Center friends in stages: leaderboard scores give the
 * ids, a player query fills in the names, and a routine then fetches missing photos one at a time.
 * The profiles are shared objects, so names and photos written later show up wherever a profile is
 * already held. Each asynchronous stage remembers the counter value it started with and stops when
 * the counter has moved on. Beside this, two id lists record what was handed out for consolidation
 * and what was confirmed, and the difference to the current friends tells whether another round is
 * due.
 */
#include "social/gamecenter/SocialManagerIOS.h"

#include "analytics/facade/Flurry.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "foundation/utilities/time/CDateTime.h"

#include <algorithm>

namespace {

using Tessal::Common::Plugins::SignIn::GameCenterPlugin;

// Process-wide state that outlives the component. Once quitting is set, Init makes no new
// component, so a late call during shutdown cannot bring one back.
struct Shared {
    engine::Ref<SocialManagerIOS> instance;
    bool quitting = false;
};
Shared& S() {
    static Shared shared;
    return shared;
}

// Logs at most what the daily limit lets through. The two brackets are joined by ';' in the same
// order as the parameter names.
void LogFriendsRetrieved(int32_t total, int32_t installed) {
    if (!Flurry::ShouldLogDailyEvent(Flurry::EVENT_SOCIAL_GAME_CENTER_FRIENDS_RETRIEVED)) return;
    Flurry::LogEventWithSeveralParameters(
        Flurry::EVENT_SOCIAL_GAME_CENTER_FRIENDS_RETRIEVED, "Total friends;Installed friends",
        Flurry::ConvertFriendCountToBracket(total) + ";" + Flurry::ConvertFriendCountToBracket(installed));
}

} // namespace

// Does not store the new component itself: Awake registers it, and instance() reads that
// registration.
void SocialManagerIOS::Init() {
    Shared& s = S();
    if (s.instance || s.quitting) return;
    engine::GameObject* object = engine::GameObject::Create("SocialManagerIOS");
    engine::DontDestroyOnLoad(object);
    object->AddComponent<SocialManagerIOS>();
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        object->transform(), VARNOK::Common::Utilities::HierarchyPathType::DynamicManagers, false);
}

SocialManagerIOS* SocialManagerIOS::instance() {
    Init();
    return S().instance.get();
}
bool SocialManagerIOS::isInstanced() {
    return S().instance != nullptr;
}
void SocialManagerIOS::Awake() {
    S().instance = this;
}
void SocialManagerIOS::OnDestroy() {
    // Only the registered component clears the slot, so destroying another one leaves the current
    // registration alone.
    if (S().instance == this) S().instance = nullptr;
}
void SocialManagerIOS::OnApplicationQuit() {
    S().quitting = true;
}
void SocialManagerIOS::ResetForTests() {
    if (SocialManagerIOS* existing = S().instance.get()) engine::DestroyImmediate(existing->gameObject());
    S().instance = nullptr;
    S().quitting = false;
}

// Cancels nothing in flight, only outdates it. A load started at context 3 finds 4 when its answer
// arrives and returns without calling its onDone. A photo walk stops at its next check, after the
// photo it is waiting for.
void SocialManagerIOS::AbortAsynchronousProcesses() {
    ++_loadFriendsContext;
    ++_photoDownloadContext;
}

// Forgetting the confirmed ids as well makes the next loaded friends count as unconsolidated
// again. The counters stay as they are, so a running load can still fill the list afterwards.
void SocialManagerIOS::ClearFriends() {
    _gcFriends.reset();
    _latestPreConsolidationGCIds.reset();
    _latestSuccesfullyConsolidationGCIds.reset();
}

std::shared_ptr<GameCenterProfile> SocialManagerIOS::TryGetUserProfileFromKey(const std::string& key) const {
    if (!_gcFriends) return nullptr;
    auto it = _gcFriends->find(key);
    return it == _gcFriends->end() ? nullptr : it->second;
}

// Moves the state on from LoadingFriends, which LoadFriends itself never does. The state is set
// first so that handlers already see LoggedIn.
void SocialManagerIOS::PerformLoadFriendsDoneActions() {
    _gcState = GCState::LoggedIn;
    for (const auto& handler : _invalidate)
        if (handler) handler();
}

void SocialManagerIOS::LoadFriends(std::function<void()> onDone) {
    const GameCenterPlugin::LocalPlayer local = GameCenterPlugin::GetLocalPlayer();
    if (!local.authenticated) {
        SDebug::LogError("SocialManagerIOS.LoadFriends: Not authenticated", this);
        if (onDone) onDone();
        return;
    }
    // Taken after the sign-in check, so a refused call does not void a load that is still running.
    const int32_t context = ++_loadFriendsContext;
    _gcState = GCState::LoadingFriends;
    const int32_t ticket = GameCenterPlugin::LoadLeaderboard(
        GC_LEADERBOARD_ID, GameCenterPlugin::LeaderboardPlayerScope::FriendsOnly,
        GameCenterPlugin::LeaderboardTimeScope::AllTime, 1, 100,
        [self = engine::Ref<SocialManagerIOS>(this), this, context,
         onDone](const std::shared_ptr<GameCenterPlugin::Leaderboard>& board, const GameCenterPlugin::Error&) {
            // The reference is tested before the context because reading the member needs a living
            // component.
            if (!self || context != _loadFriendsContext) return;
            if (!board) {
                _gcFriends.reset();
                if (onDone) onDone();
                return;
            }
            Friends map;
            for (const GameCenterPlugin::Score& score : board->scores) {
                // The leaderboard also lists the local player, who is no friend of their own. For
                // a repeated id the first score wins.
                if (score.playerID == board->localPlayerScore.playerID || map.contains(score.playerID)) continue;
                // Looks in the previous friends, which are replaced only after this loop. Reusing
                // the profile keeps its photo and names across a reload, so the photo walk need
                // not fetch it again.
                std::shared_ptr<GameCenterProfile> profile = TryGetUserProfileFromKey(score.playerID);
                if (!profile) {
                    profile = std::make_shared<GameCenterProfile>();
                    profile->id = score.playerID;
                }
                map[score.playerID] = profile;
            }
            _gcFriends = std::move(map);
            LogFriendsRetrieved(static_cast<int32_t>(board->scores.size()), static_cast<int32_t>(_gcFriends->size()));
            std::vector<std::string> ids;
            for (const auto& [id, profile] : *_gcFriends)
                ids.push_back(id);
            const int32_t asked = GameCenterPlugin::LoadPlayers(
                ids, [self, this, context, onDone](const std::optional<std::vector<GameCenterPlugin::Player>>& players,
                                                   const GameCenterPlugin::Error&) {
                    if (!self || context != _loadFriendsContext) return;
                    // The friends are tested again because ClearFriends may have run since the
                    // query was sent, and it does not change the context.
                    if (players && _gcFriends)
                        for (const GameCenterPlugin::Player& player : *players)
                            if (auto profile = TryGetUserProfileFromKey(player.playerID)) {
                                profile->alias = player.alias;
                                profile->displayName = player.displayName;
                            }
                    if (_gcFriends) StartCoroutine(PhotoWalk(*_gcFriends));
                    if (onDone) onDone();
                });
            // A bridge that takes no players keeps the ids without names.
            if (asked == 0 && onDone) onDone();
        });
    // A zero ticket means the request was not taken, so the caller is answered here.
    if (ticket == 0 && onDone) onDone();
}

// Works on its own copy of the map, so a reload or ClearFriends cannot disturb the loop. Raising
// the counter makes an earlier walk stop, leaving one walk to go on.
engine::Routine SocialManagerIOS::PhotoWalk(Friends friends) {
    const int32_t context = ++_photoDownloadContext;
    std::vector<std::shared_ptr<GameCenterProfile>> profiles;
    for (const auto& [id, profile] : friends)
        if (!profile->image) profiles.push_back(profile);
    for (const auto& profile : profiles) {
        // Made before the await: GCC destroys temporaries of an awaited expression twice.
        engine::Routine photo = DownloadPictureForProfile(
            profile, 0, [](const std::shared_ptr<GameCenterProfile>& p, std::shared_ptr<engine::Texture2D> texture) {
                p->image = texture;
            });
        co_await std::move(photo);
        // A pause takes effect between photos, not during one. The context is part of the
        // condition so that an abort or a newer walk also releases a paused one.
        while (_pausePhotoDownloading && context == _photoDownloadContext)
            co_yield {};
        if (context != _photoDownloadContext) co_return;
    }
}

// Finishes once the photo request was answered, or at once if nothing was asked. The handler runs
// only when an answer without an error arrives, so a caller must not wait for it.
engine::Routine SocialManagerIOS::DownloadPictureForProfile(std::shared_ptr<GameCenterProfile> profile,
                                                            int32_t pictureSize, PictureHandler handler) {
    if (!profile) co_return;
    const DateTime remembered = profile->refreshedTime;
    // A picture is reused for an hour: at 3600 seconds it is kept, at 3601 it is fetched again.
    // Without a picture the age does not matter, so a failed download is tried again on the next
    // call.
    if (profile->image && (Tessal::CDateTime::Now() - remembered).TotalSeconds() <= 3600) co_return;
    // Size 1 asks for 250 by 250, any other value for 50 by 50; the photo walk passes 0.
    const int32_t side = pictureSize == 1 ? 250 : 50;
    // Shared with the callback, which may run after this routine has been dropped.
    auto answered = std::make_shared<bool>(false);
    const int32_t ticket = GameCenterPlugin::LoadPhoto(
        profile->id, GameCenterPlugin::PhotoSize::Small, side, side,
        [profile, handler, answered](const std::string&, const std::shared_ptr<engine::Texture2D>& photo,
                                     const GameCenterPlugin::Error& error) {
            profile->refreshedTime = Tessal::CDateTime::Now();
            *answered = true;
            if (!error && handler) handler(profile, photo);
        });
    // No ticket: no answer will come.
    if (ticket == 0) co_return;
    while (!*answered)
        co_yield {};
}

// Joins the ids with ';', so friends "a" and "b" give "a;b", and remembers the same ids as the
// snapshot that HandleConsolidatedFriendsSuccess later confirms. With no friends loaded the text
// and the snapshot are both empty.
std::string SocialManagerIOS::GetGCListAsStringAndSaveAsPreConsolidated() {
    _latestPreConsolidationGCIds.emplace();
    std::string list;
    if (!_gcFriends) return list;
    for (const auto& [id, profile] : *_gcFriends) {
        if (!list.empty()) list += ';';
        list += id;
        _latestPreConsolidationGCIds->push_back(id);
    }
    return list;
}

// Confirms the ids of the last snapshot, not the current friends, so a friend loaded in between
// still counts as unconsolidated. Without a snapshot the confirmed list becomes none.
void SocialManagerIOS::HandleConsolidatedFriendsSuccess() {
    _latestSuccesfullyConsolidationGCIds = std::move(_latestPreConsolidationGCIds);
    // A moved-from optional still holds a value, so it is reset to read as none.
    _latestPreConsolidationGCIds.reset();
}

// Looks only for additions: with "a" and "b" confirmed, a new "c" gives true, while losing "b"
// gives false. Before the first confirmation even an empty friends list gives true.
bool SocialManagerIOS::HasUnconsolidatedGCFriends() const {
    if (!_gcFriends) return false;
    if (!_latestSuccesfullyConsolidationGCIds) return true;
    const auto& done = *_latestSuccesfullyConsolidationGCIds;
    for (const auto& [id, profile] : *_gcFriends)
        if (std::find(done.begin(), done.end(), id) == done.end()) return true;
    return false;
}

void SocialManagerIOS::ShowLeaderBoard() {
    GameCenterPlugin::ShowView(
        _lastViewState, _lastLeaderboardCategory, _lastTimeScope,
        [self = engine::Ref<SocialManagerIOS>(this),
         this](ShowViewState state, const std::optional<std::string>& category, LeaderboardTimeScope scope) {
            // The view may be dismissed after the component is gone, and then there is nowhere to
            // store what it reports.
            if (!self) return;
            _lastViewState = state;
            _lastLeaderboardCategory = category;
            _lastTimeScope = scope;
        });
}

engine::Event<const std::shared_ptr<GameCenterProfile>&>& SocialManagerIOS::playerPhotoDownloadedHandler() {
    static engine::Event<const std::shared_ptr<GameCenterProfile>&> event;
    return event;
}

// Without a signed-in player the score is dropped, not kept for later; a failed report is only
// logged.
void SocialManagerIOS::ReportScore(int32_t newScore) {
    if (!GameCenterPlugin::GetLocalPlayer().authenticated) return;
    GameCenterPlugin::ReportScore(GC_LEADERBOARD_ID, newScore, 0, [](const GameCenterPlugin::Error& error) {
        if (error) SDebug::LogError("SocialManagerIOS.ReportToGameCenter: Error reporting score to GameCenter");
    });
}
