#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "social/SocialManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The panel a new high score is celebrated with: the score, the best friend it has
// just passed with that friend's picture, how many more were passed, and a button to
// brag about them or to log in and compete. Who was passed and which of the three
// looks shows is worked out once, on the first read, and kept for this celebration.
class Friend;

class BragCelebrationHandler : public engine::Behaviour {
public:
    enum class State : int32_t {
        NotCalculated = 0,
        BeatenOnlySelf = 1,
        BeatenFriendsOnlyGcOnline = 2,
        BeatenFriendsOnlineAll = 3,
    };
    using FriendList = SocialManager::FriendList;
    using PictureHandler = std::function<void(const std::shared_ptr<Friend>&, std::shared_ptr<engine::Texture2D>)>;

    static constexpr float FIRST_STEP_SECONDS = 1.0f;
    static constexpr float PICTURE_FADE_SECONDS = 0.5f;

    // What the panel reads of the social state, and where its brag and picture
    // requests go.
    struct SocialView {
        FriendList friendsByScore; // highest score first
        bool facebookOpen = false;
        bool gameCenterSignedIn = false;
        bool dialogsSupported = false;
        std::function<void(const FriendList&)> brag;
        std::function<void(const std::shared_ptr<Friend>&, PictureHandler)> downloadLargePicture;
    };
    // The social manager's view; nobody passed and no buttons without a manager.
    static SocialView FromSocialManager();

    // Friends with threshold <= score < high score, in the given order.
    static FriendList SurpassedFriends(const FriendList& byScore, int32_t threshold, int32_t highScore);
    // The highest score among them, the first one on a tie; none for an empty list.
    static std::shared_ptr<Friend> BestSurpassedFriend(const FriendList& surpassed);
    static State CalculateState(bool facebookOpen, bool gameCenterSignedIn, bool hasBestSurpassedFriend);

    // ---- template values
    engine::Ref<engine::GameObject> _noFriendsStateGo;
    engine::Ref<engine::GameObject> _gcFriendsStateGo;
    engine::Ref<engine::GameObject> _allFriendsStateGo;
    engine::Ref<engine::GameObject> _friendPicture;
    engine::Ref<engine::ui::Label> _newHighScoreTopTitle;
    engine::Ref<engine::ui::Label> _highScoreLabel;
    engine::Ref<engine::ui::Label> _justBeatLabel;
    engine::Ref<engine::ui::Label> _firstBeatenFriendLabel;
    engine::Ref<engine::ui::Label> _beatenFriendsLeftLabel;
    engine::Ref<engine::ui::Label> _bragButtonTitle;
    engine::Ref<engine::ui::Label> _competeWithFriendsButtonTitle;
    engine::Ref<engine::ui::TextureWidget> _friendPictureTexture;
    engine::Ref<engine::GameObject> _bragGo;

    // Replaces the social manager as the source; only before the first read.
    void UseSocialForTests(SocialView view);
    State state();
    const FriendList& surpassedFriends();
    std::shared_ptr<Friend> bestSurpassedFriend();

    void BragBtnClicked();
    void LoginToFacebookBtnClicked();
    void OnLargePictureDownloaded(const std::shared_ptr<Friend>& f, std::shared_ptr<engine::Texture2D> picture);

    void Start() override;

    // The panel's template, built in code: an asset of its own.
    static engine::GameObject* BuildTemplate();

protected:
    ENGINE_REFERENCES(BragCelebrationHandler, _noFriendsStateGo, _gcFriendsStateGo, _allFriendsStateGo, _friendPicture,
                      _newHighScoreTopTitle, _highScoreLabel, _justBeatLabel, _firstBeatenFriendLabel,
                      _beatenFriendsLeftLabel, _bragButtonTitle, _competeWithFriendsButtonTitle, _friendPictureTexture,
                      _bragGo);

private:
    const SocialView& Social();
    engine::Routine UpdateUI();
    engine::Routine FadeInPicture();

    // The social view, the friends and the liveness are the panel's; a copy takes the template values only.
    struct Found {
        std::optional<SocialView> social;
        std::optional<FriendList> surpassedFriends;
        std::optional<std::shared_ptr<Friend>> bestSurpassedFriend;
        State socialState = State::NotCalculated;
        // Picture answers after the panel is gone see this expired.
        std::shared_ptr<int> alive = std::make_shared<int>(0);
    };
    engine::FreshInCopies<Found> _found;
};
