/*
 * Reveals a new high score in two steps: the title and score at once, then, after a pause, the
 * passed friend and the button group that fits the player's logins. Start blanks the labels, hides
 * the groups and starts UpdateUI, which brings them back. What it shows comes from a chain of
 * cached reads: the social view, the passed friends, the best of them, then the state.
 * BuildTemplate makes the object tree, fills the references and connects the buttons to their
 * handlers.
 */
#include "ui/rewards/celebration/BragCelebrationHandler.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/hooks/SocialNetwork.h"
#include "social/records/Friend.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/rewards/RefParts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Localization::Localized;

// Without an alpha the label keeps the one it has, so text can be prepared on a label without
// revealing it.
void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text, std::optional<float> alpha = {}) {
    engine::ui::Label* l = label.get();
    if (!l) return;
    l->SetText(text);
    if (alpha) l->SetAlpha(*alpha);
}

void SetAlpha(const engine::Ref<engine::ui::Label>& label, float alpha) {
    if (engine::ui::Label* l = label.get()) l->SetAlpha(alpha);
}

using rewards::SetActive;

// A null object gives an empty list, so callers can loop over the result without a check of their
// own.
std::vector<engine::ui::Widget*> WidgetsUnder(engine::GameObject* go) {
    return go ? go->GetComponentsInChildren<engine::ui::Widget>(true) : std::vector<engine::ui::Widget*>{};
}

} // namespace

// The friend list and the flags are a snapshot of this moment, while the two callbacks look the
// manager up again on each call. Without a manager the callbacks stay empty, so callers test them
// first.
BragCelebrationHandler::SocialView BragCelebrationHandler::FromSocialManager() {
    SocialView view;
    SocialManager* social = SocialManager::existing();
    if (!social) return view;
    view.friendsByScore = social->FriendsSortedByScore();
    view.facebookOpen = social->facebookIsLoggedIn();
    view.gameCenterSignedIn = social->gamecenterIsLoggedIn();
    view.dialogsSupported = SocialManager::facebookDialogsSupported();
    // The manager may be gone by the time the player taps.
    view.brag = [](const FriendList& friends) {
        if (SocialManager* m = SocialManager::existing()) m->BragFacebook(friends);
    };
    view.downloadLargePicture = [](const std::shared_ptr<Friend>& f, PictureHandler handler) {
        if (SocialManager* m = SocialManager::existing()) m->DownloadLargePictureForUser(f, std::move(handler));
    };
    return view;
}

// With a threshold of 100 and a high score of 500, scores of 500, 499, 100 and 99 leave 499 and
// 100: a friend level with the player is not passed. Null entries are dropped.
BragCelebrationHandler::FriendList BragCelebrationHandler::SurpassedFriends(const FriendList& byScore,
                                                                            int32_t threshold, int32_t highScore) {
    FriendList passed;
    for (const std::shared_ptr<Friend>& f : byScore)
        if (f && f->score >= threshold && f->score < highScore) passed.push_back(f);
    return passed;
}

// Scans the whole list instead of taking its front, so the order matters only between equal
// scores.
std::shared_ptr<Friend> BragCelebrationHandler::BestSurpassedFriend(const FriendList& surpassed) {
    std::shared_ptr<Friend> best;
    for (const std::shared_ptr<Friend>& f : surpassed)
        if (f && (!best || f->score > best->score)) best = f;
    return best;
}

// Facebook wins when both logins are open. Without a passed friend the logins don't count, and the
// result is BeatenOnlySelf.
BragCelebrationHandler::State BragCelebrationHandler::CalculateState(bool facebookOpen, bool gameCenterSignedIn,
                                                                     bool hasBestSurpassedFriend) {
    const State candidate = facebookOpen         ? State::BeatenFriendsOnlineAll
                            : gameCenterSignedIn ? State::BeatenFriendsOnlyGcOnline
                                                 : State::BeatenOnlySelf;
    return hasBestSurpassedFriend ? candidate : State::BeatenOnlySelf;
}

ENGINE_REMAP_REFERENCES(BragCelebrationHandler, engine::Behaviour)

void BragCelebrationHandler::UseSocialForTests(SocialView view) {
    // Once friends or a state have been worked out, a new view would disagree with them, so it is
    // ignored. A view that was read but not yet used for either can still be replaced.
    if (_found.socialState != State::NotCalculated || _found.surpassedFriends) return;
    _found.social = std::move(view);
}

const BragCelebrationHandler::SocialView& BragCelebrationHandler::Social() {
    // The first read fixes the view for this panel; a login or a score that changes later is not
    // picked up.
    if (!_found.social) _found.social = FromSocialManager();
    return *_found.social;
}

const BragCelebrationHandler::FriendList& BragCelebrationHandler::surpassedFriends() {
    // The optional tells "not worked out yet" from "nobody passed", so an empty result is kept and
    // not computed again.
    if (!_found.surpassedFriends)
        _found.surpassedFriends =
            SurpassedFriends(Social().friendsByScore, PlayerSave::bragScoreThreshold, PlayerSave::highScore());
    return *_found.surpassedFriends;
}

std::shared_ptr<Friend> BragCelebrationHandler::bestSurpassedFriend() {
    // Two kinds of empty: no value means not looked for yet, a stored null means nobody was
    // passed.
    if (!_found.bestSurpassedFriend) _found.bestSurpassedFriend = BestSurpassedFriend(surpassedFriends());
    return *_found.bestSurpassedFriend;
}

BragCelebrationHandler::State BragCelebrationHandler::state() {
    // NotCalculated is the unset mark. CalculateState does not return it, so the work is done
    // once.
    if (_found.socialState == State::NotCalculated) {
        const bool best = bestSurpassedFriend() != nullptr;
        _found.socialState = CalculateState(Social().facebookOpen, Social().gameCenterSignedIn, best);
    }
    return _found.socialState;
}

void BragCelebrationHandler::BragBtnClicked() {
    const FriendList& passed = surpassedFriends();
    // Calling an empty std::function throws, so the callback is tested as well as the list.
    if (passed.empty() || !Social().brag) return;
    Social().brag(passed);
}

// Nothing here reads the outcome of the login: the cached view, and with it the group on show,
// stay as they were.
void BragCelebrationHandler::LoginToFacebookBtnClicked() {
    if (ISocialNetwork* social = SocialNetwork::instance()) social->FacebookLogin({});
}

// The friend is not needed, because UpdateUI asks for one picture only, that of the best passed
// friend.
void BragCelebrationHandler::OnLargePictureDownloaded(const std::shared_ptr<Friend>&,
                                                      std::shared_ptr<engine::Texture2D> picture) {
    if (engine::ui::TextureWidget* texture = _friendPictureTexture.get()) texture->SetMainTexture(std::move(picture));
}

void BragCelebrationHandler::Start() {
    // Moves just the two top labels. With an inset of 40, the template heights of 200 and 165
    // become 160 and 125.
    if (Utilities::SafeArea::IsRestricted()) {
        const float inset = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
        for (engine::ui::Label* label : {_newHighScoreTopTitle.get(), _highScoreLabel.get()})
            if (label) {
                engine::Transform* t = label->transform();
                engine::Vector3 p = t->localPosition();
                p.y -= inset;
                t->SetLocalPosition(p);
            }
    }
    // These labels are hidden through their alpha and stay active; UpdateUI reveals each by
    // writing its text with an alpha of 1.
    SetAlpha(_newHighScoreTopTitle, 0.0f);
    SetAlpha(_highScoreLabel, 0.0f);
    SetAlpha(_justBeatLabel, 0.0f);
    SetText(_competeWithFriendsButtonTitle, Localized("BRAG_CELEBRATION_COMPETE_WITH_FRIENDS_BUTTON"));
    SetText(_bragButtonTitle, Localized("BRAG_CELEBRATION_BRAG_BUTTON"));
    SetActive(_friendPicture, false);
    SetActive(_noFriendsStateGo, false);
    SetActive(_gcFriendsStateGo, false);
    SetActive(_allFriendsStateGo, false);
    // Started after the clearing above, which could otherwise wipe the title and score that
    // UpdateUI reveals before its first wait.
    StartCoroutine(UpdateUI());
}

engine::Routine BragCelebrationHandler::UpdateUI() {
    // The name is set and the picture requested before the wait, while the picture object is still
    // hidden, so the download can use that second.
    if (std::shared_ptr<Friend> best = bestSurpassedFriend()) {
        SetText(_firstBeatenFriendLabel, best->name().value_or(""));
        // The handler holds the panel as a plain pointer, so it tests the weak token before
        // touching it. Capturing the shared pointer instead would keep the token alive and defeat
        // the test.
        if (Social().downloadLargePicture)
            Social().downloadLargePicture(
                best, [this, alive = std::weak_ptr<int>(_found.alive)](const std::shared_ptr<Friend>& f,
                                                                       std::shared_ptr<engine::Texture2D> picture) {
                    if (!alive.expired()) OnLargePictureDownloaded(f, std::move(picture));
                });
    }
    SetText(_newHighScoreTopTitle, Localized("BRAG_CELEBRATION_NEW_HIGHSCORE"), 1.0f);
    SetText(_highScoreLabel, std::to_string(PlayerSave::highScore()), 1.0f);
    co_yield engine::WaitForSeconds{FIRST_STEP_SECONDS};
    // The view was fixed by the read at the top, so a login during the wait cannot make this state
    // disagree with the friend already named.
    const State shown = state();
    if (shown != State::BeatenOnlySelf) {
        SetText(_justBeatLabel, Localized("BRAG_CELEBRATION_JUST_BEAT"), 1.0f);
        StartCoroutine(FadeInPicture());
        const size_t passed = surpassedFriends().size();
        if (engine::ui::Label* left = _beatenFriendsLeftLabel.get()) {
            // The count includes the best friend, who is named separately. One passed friend hides
            // this line; four make it say 3.
            left->gameObject()->SetActive(passed > 1);
            if (passed > 1)
                left->SetText(LocalizedFormat::Format(Localized("BRAG_CELEBRATION_FRIENDS_BEAT_LEFT"),
                                                      std::to_string(passed - 1)));
        }
        if (!Social().dialogsSupported) SetActive(_bragGo, false);
    }
    SetActive(_friendPicture, true);
    // By now the state is one of the three calculated ones, so a single group is switched on.
    SetActive(_allFriendsStateGo, shown == State::BeatenFriendsOnlineAll);
    SetActive(_gcFriendsStateGo, shown == State::BeatenFriendsOnlyGcOnline);
    // Undoes the activation above when there is no friend to picture.
    if (shown == State::BeatenOnlySelf) SetActive(_friendPicture, false);
    SetActive(_noFriendsStateGo, shown == State::BeatenOnlySelf);
}

engine::Routine BragCelebrationHandler::FadeInPicture() {
    engine::GameObject* picture = _friendPicture.get();
    if (!picture) co_return;
    std::vector<engine::ui::Widget*> widgets = WidgetsUnder(picture);
    // Cleared before the object is activated, or the picture could show at full strength before
    // the fade begins.
    for (engine::ui::Widget* w : widgets)
        w->SetAlpha(0.0f);
    picture->SetActive(true);
    float elapsed = 0.0f;
    while (elapsed < PICTURE_FADE_SECONDS) {
        co_yield engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // After 0.2 of 0.5 seconds the alpha is 0.4. The step that reaches or passes the end is
        // clamped to 1, so the loop itself leaves the widgets fully visible.
        const float f = std::clamp(elapsed / PICTURE_FADE_SECONDS, 0.0f, 1.0f);
        // Widgets may go with the panel while the fade runs.
        widgets = WidgetsUnder(_friendPicture.get());
        for (engine::ui::Widget* w : widgets)
            w->SetAlpha(f);
    }
}

namespace {

using uitemplate::Part;
using uitemplate::WidgetPart;

engine::ui::Label* Line(engine::GameObject& parent, std::string name, engine::Vector3 position) {
    return WidgetPart<engine::ui::Label>(parent, std::move(name), 220, 30, 12, position);
}

// Returns the label, not the button. The clickable area is the label's parent, which is how
// BuildTemplate finds the brag button again.
engine::ui::Label* Button(engine::GameObject& parent, BragCelebrationHandler& handler, std::string name,
                          void (*action)(engine::Component&), std::string actionName) {
    auto* area = WidgetPart<engine::ui::Widget>(parent, std::move(name), 150, 44, 13, {0.0f, -170.0f, 0.0f});
    auto* collider = area->gameObject()->AddComponent<engine::ui::BoxCollider>();
    collider->FitToWidget(area);
    area->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(handler, action, std::move(actionName));
    return WidgetPart<engine::ui::Label>(*area->gameObject(), "Label", 140, 30, 14);
}

} // namespace

engine::GameObject* BragCelebrationHandler::BuildTemplate() {
    engine::GameObject* root = engine::GameObject::CreateAsset("BragCelebration");
    root->AddComponent<engine::ui::Panel>();
    auto* handler = root->AddComponent<BragCelebrationHandler>();
    handler->_newHighScoreTopTitle = Line(*root, "NewHighScoreTitle", {0.0f, 200.0f, 0.0f});
    handler->_highScoreLabel = Line(*root, "HighScore", {0.0f, 165.0f, 0.0f});
    handler->_justBeatLabel = Line(*root, "JustBeat", {0.0f, 120.0f, 0.0f});
    engine::GameObject* picture = Part(*root, "FriendPicture", {0.0f, 40.0f, 0.0f});
    handler->_friendPicture = picture;
    handler->_friendPictureTexture = WidgetPart<engine::ui::TextureWidget>(*picture, "Picture", 90, 90, 12);
    // The name and the count hang under the picture, so they are hidden with it and take part in
    // its fade.
    handler->_firstBeatenFriendLabel = Line(*picture, "FriendName", {0.0f, -60.0f, 0.0f});
    handler->_beatenFriendsLeftLabel = Line(*picture, "FriendsLeft", {0.0f, -90.0f, 0.0f});
    handler->_noFriendsStateGo = Part(*root, "NoFriends");
    engine::GameObject* gc = Part(*root, "GameCenterFriends");
    handler->_gcFriendsStateGo = gc;
    // The button sits inside its group, so switching the group on or off takes the button along.
    // The cast relies on the component passed in being the handler registered here.
    handler->_competeWithFriendsButtonTitle = Button(
        *gc, *handler, "CompeteButton",
        [](engine::Component& c) { static_cast<BragCelebrationHandler&>(c).LoginToFacebookBtnClicked(); },
        "BragCelebrationHandler.LoginToFacebookBtnClicked");
    engine::GameObject* all = Part(*root, "AllFriends");
    handler->_allFriendsStateGo = all;
    handler->_bragButtonTitle = Button(
        *all, *handler, "BragButton",
        [](engine::Component& c) { static_cast<BragCelebrationHandler&>(c).BragBtnClicked(); },
        "BragCelebrationHandler.BragBtnClicked");
    // The label's parent is the whole button, so hiding it removes the click area and the text
    // together.
    handler->_bragGo = handler->_bragButtonTitle->transform()->parent()->gameObject();
    return root;
}
