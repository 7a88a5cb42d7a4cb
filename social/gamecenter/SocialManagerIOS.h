#pragma once
#include "backend/auth/signin/GameCenterPlugin.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "foundation/random/containers/OrderedMap.h"
#include "social/records/ProfileRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The Game Center side of the social state: the sign-in state the social manager
// sets, the friends read from the friends-only view of the score leaderboard, their
// names and photos, and the id lists the social backend's consolidation tracks.
// Generation counters make the answers of an older load or photo walk void. One
// persistent component on its own scene object under the dynamic managers; its
// photo walk ends with it. Main thread.
class SocialManagerIOS : public engine::Behaviour {
public:
    static constexpr const char* GC_LEADERBOARD_ID = "com.tessal.orvaneskarrows.ScoreLeaderboard";
    enum class GCState : int32_t { LoggedOut = 0, Authenticating = 1, LoadingFriends = 2, LoggedIn = 3 };
    using Friends = OrderedMap<std::string, std::shared_ptr<GameCenterProfile>>;
    using ShowViewState = Tessal::Common::Plugins::SignIn::GameCenterPlugin::ShowViewState;
    using LeaderboardTimeScope = Tessal::Common::Plugins::SignIn::GameCenterPlugin::LeaderboardTimeScope;
    using PictureHandler =
        std::function<void(const std::shared_ptr<GameCenterProfile>&, std::shared_ptr<engine::Texture2D>)>;

    // Makes the component unless it exists or the application is quitting.
    static void Init();
    // None once the application is quitting and the component is gone.
    static SocialManagerIOS* instance();
    static bool isInstanced();
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    GCState gameCenterState() const { return _gcState; }
    void SetGameCenterState(GCState state) {
        if (state != _gcState) _gcState = state;
    }
    bool IsDoneAuthenticating() const { return _gcState == GCState::LoggedIn || _gcState == GCState::LoggedOut; }
    bool pausePhotoDownloading() const { return _pausePhotoDownloading; }
    void SetPausePhotoDownloading(bool value) { _pausePhotoDownloading = value; }
    void AbortAsynchronousProcesses();
    void ClearFriends();

    // Ends every outcome through `onDone`: friends loaded, none (not signed in, or
    // the leaderboard failed). A newer load or an abort voids the older answers.
    void LoadFriends(std::function<void()> onDone = {});
    const std::optional<Friends>& friends() const { return _gcFriends; }
    bool GCFriendsContainKey(const std::string& key) const { return _gcFriends && _gcFriends->contains(key); }
    std::shared_ptr<GameCenterProfile> TryGetUserProfileFromKey(const std::string& key) const;
    void AddInvalidateHandler(std::function<void()> handler) { _invalidate.push_back(std::move(handler)); }
    void PerformLoadFriendsDoneActions();

    engine::Routine DownloadPictureForProfile(std::shared_ptr<GameCenterProfile> profile, int32_t pictureSize,
                                              PictureHandler handler);

    std::string GetGCListAsStringAndSaveAsPreConsolidated();
    void HandleConsolidatedFriendsSuccess();
    bool HasUnconsolidatedGCFriends() const;

    void ReportScore(int32_t newScore);
    // Opens the Game Center view as the player last left it: the view, board and
    // time scope the dismissal reports are what the next opening shows.
    void ShowLeaderBoard();
    ShowViewState lastViewState() const { return _lastViewState; }
    const std::optional<std::string>& lastLeaderboardCategory() const { return _lastLeaderboardCategory; }
    LeaderboardTimeScope lastTimeScope() const { return _lastTimeScope; }

    // A Game Center player's photo arrived. Nothing here raises it: the photo walk
    // only stores the photos.
    static engine::Event<const std::shared_ptr<GameCenterProfile>&>& playerPhotoDownloadedHandler();

private:
    engine::Routine PhotoWalk(Friends friends);

    GCState _gcState = GCState::LoggedOut;
    std::optional<Friends> _gcFriends;
    bool _pausePhotoDownloading = false;
    int32_t _photoDownloadContext = 0;
    std::optional<std::vector<std::string>> _latestPreConsolidationGCIds;
    std::optional<std::vector<std::string>> _latestSuccesfullyConsolidationGCIds;
    int32_t _loadFriendsContext = 0;
    std::vector<std::function<void()>> _invalidate;
    ShowViewState _lastViewState = ShowViewState::LeaderBoards;
    std::optional<std::string> _lastLeaderboardCategory = std::string(GC_LEADERBOARD_ID);
    LeaderboardTimeScope _lastTimeScope = LeaderboardTimeScope::Today;
};
