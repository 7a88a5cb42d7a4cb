/*
 * Runs the marker that shows the next score to beat. NewGame resets the run's state, gathers
 * friends and tournament players into one list, highest score first, and calls SetNewChallenger,
 * which puts either one of the player's own scores or a listed challenger on the card. Update then
 * counts down to that score and slides the card out once it is passed; the next target waits for
 * another SetNewChallenger call. A change of the challenger setting rebuilds the list. The card is
 * found on the same object and may be absent.
 */
#include "tournament/ghosts/FriendGhostHandler.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"
#include "startup/config/ConfiguredGlobals.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/Settings.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/manager/Manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ZurEra {

namespace {

using Localization::Localized;

void Show(engine::ui::Sprite* sprite, bool shown) {
    if (sprite) sprite->gameObject()->SetActive(shown);
}

bool ByScoreDescending(const Challenger& a, const Challenger& b) {
    return a.Score > b.Score;
}

} // namespace

// Looked up on each call and null without an object or a card, so callers check the result before
// they use it.
IFriendGhostCard* FriendGhostHandler::helper() const {
    return gameObject() ? gameObject()->GetComponent<IFriendGhostCard>() : nullptr;
}

const ITournamentSocial* FriendGhostHandler::Social() const {
    // A source set on the handler itself goes before the manager's.
    if (social) return social;
    if (Manager* manager = ZurEraRoot::managerImpl()) return &manager->social();
    return nullptr;
}

int32_t FriendGhostHandler::RunScore() {
    return GameStats::Instance().Score();
}

void FriendGhostHandler::Start() {
    // The flag keeps a repeated Start from subscribing twice, which would run NewGame twice for
    // each game start.
    if (!m_run.subscribed) {
        m_run.subscribed = true;
        m_run.gameStarted = VARNOK::Orvane::Game::OnGameStarted.Subscribe([this] { NewGame(); });
        m_run.settingChanged = Info::Settings::onZurEraChallengerSettingChanged.Subscribe(
            [this](bool on) { RefreshListOnSettingsChanged(on); });
    }
    // Called directly too, so the handler is set up without waiting for the next start event.
    NewGame();
}

void FriendGhostHandler::OnDestroy() {
    // Both callbacks hold a bare pointer to this object, so they must be cut before it goes away.
    m_run.gameStarted.Disconnect();
    m_run.settingChanged.Disconnect();
}

bool FriendGhostHandler::IsZurEraTournamentRunning() const {
    // The manager is the one remembered by NewGame; before the first run there is none, and no
    // tournament counts as running.
    if (!m_run.tournamentManager) return false;
    const ITournament* tournament = m_run.tournamentManager->tournament();
    return tournament && !tournament->hasResult() && !tournament->isFinished();
}

std::vector<Challenger> FriendGhostHandler::GetFriends() const {
    std::vector<Challenger> result;
    const Globals::LogInState state = ConfiguredGlobals::GetLoginState();
    // A game-center login alone counts only on an iPhone-type platform; a Facebook login counts
    // everywhere.
    const bool useFriends = state == Globals::LogInState::Facebook || state == Globals::LogInState::Both ||
                            (state == Globals::LogInState::GameCenter &&
                             engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer);
    const ITournamentSocial* source = Social();
    if (!useFriends || !source) return result;
    for (const SocialFriend& f : source->FriendsOnAnyNetworkSortedByScore()) {
        Challenger c;
        c.Score = f.score;
        c.ProfilePicture = f.picture;
        c.ChallengerType = Challenger::ChallengerTypes::friend_;
        result.push_back(std::move(c));
    }
    return result;
}

std::vector<Challenger> FriendGhostHandler::GetZurEraPlayers() const {
    std::vector<Challenger> result;
    if (!m_run.tournamentManager) return result;
    const ITournament* tournament = m_run.tournamentManager->tournament();
    if (!tournament) return result;
    const int32_t own = m_run.tournamentManager->score();
    for (int32_t rank = 0; rank < tournament->rankCount(); ++rank)
        for (IPlayer* player : tournament->GetPlayersForRank(rank)) {
            // Only players strictly above the player's own tournament score are kept. With an own
            // score of 400, players at 400 and below fall out, and so does an entry that carries
            // the own score itself.
            if (!player || player->score() <= own) continue;
            Challenger c;
            c.Score = player->score();
            if (const auto& profile = player->facebookProfile()) c.ProfilePicture = profile->image;
            c.IsBothZurEraAndFacebookFriend = player->isFriend();
            c.ChallengerType = Challenger::ChallengerTypes::zurEraPlayer;
            result.push_back(std::move(c));
        }
    return result;
}

std::vector<Challenger> FriendGhostHandler::GetSortedFriends() const {
    std::vector<Challenger> friends = GetFriends();
    // The search in getNextChallengerWithHigherScoreIndex relies on descending order, so the list
    // is sorted here whatever order the source delivers.
    std::stable_sort(friends.begin(), friends.end(), ByScoreDescending);
    return friends;
}

std::vector<Challenger> FriendGhostHandler::GetCombinedAndSortedChallengers(std::vector<Challenger> friends,
                                                                            const std::vector<Challenger>& zurEras) {
    // Friends go in first and the sort is stable, so at equal scores a friend stands before a
    // tournament player. The search runs from the end and therefore meets the tournament player
    // first.
    friends.insert(friends.end(), zurEras.begin(), zurEras.end());
    std::stable_sort(friends.begin(), friends.end(), ByScoreDescending);
    return friends;
}

// Walks from the lowest score upwards, so the first hit is the nearest target. For scores 900, 500
// and 300 and a run at 300, the 300 is not higher and the result is index 1, the 500. At 900
// nothing is left and the result is -1.
int32_t FriendGhostHandler::getNextChallengerWithHigherScoreIndex(const std::vector<Challenger>& list,
                                                                  int32_t thisPlayerScore) {
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i)
        if (list[static_cast<size_t>(i)].Score > thisPlayerScore) return i;
    return -1;
}

std::vector<Challenger> FriendGhostHandler::BuildTargets(bool useTournament) const {
    // Tournament players join only when the setting is on and a tournament is running; otherwise
    // the targets are friends alone.
    if (useTournament && IsZurEraTournamentRunning())
        return GetCombinedAndSortedChallengers(GetFriends(), GetZurEraPlayers());
    return GetSortedFriends();
}

// The run's statistics are the run controller's to reset as the run starts: a reset
// here, inside the same start event, would wipe what earlier listeners had set.
void FriendGhostHandler::NewGame() {
    m_run.localHighestScore = PlayerSave::highScore();
    m_run.gameRunning = true;
    m_run.localUserHighscoreInserted = false;
    m_run.localUserZurEraInserted = false;
    m_run.passedLocalHighScore = false;
    m_run.passedLocalZurEraScore = false;
    m_run.currentThreshold = 0;
    m_run.hasCurrentChallenger = false;
    IFriendGhostCard* card = helper();
    if (card) card->GameOver();
    // Must come before BuildTargets, which reads the tournament through this pointer.
    m_run.tournamentManager = ZurEraRoot::manager();
    m_run.localZurEraScore = m_run.tournamentManager ? m_run.tournamentManager->score() : 0;
    // During the tutorial the run counts as started, but no targets are built and the card stays
    // as GameOver left it.
    if (!OnboardingSave::isTutorialCompleted()) return;
    m_run.challengersDescending = BuildTargets(Info::Settings::optionZurEraChallengers());
    m_run.hasTargetList = true;
    // SetNewChallenger searches again with the score of its own moment; this first result keeps
    // the index valid when there is no card and the method returns below.
    m_run.currentChallengerIndex = getNextChallengerWithHigherScoreIndex(m_run.challengersDescending, RunScore());
    if (!card) return;
    card->NewGame();
    SetNewChallenger();
    if (!card->noFriendsLeftToGhost()) card->AnimateIn();
}

void FriendGhostHandler::SetNewChallenger() {
    if (!m_run.gameRunning) return;
    // Cleared first, so that Update shows no gap if nothing gets inserted.
    m_run.insertedAnyUser = false;
    bool inserted = false;
    const int32_t score = RunScore();
    if (m_run.hasTargetList || m_run.currentChallengerIndex >= 0) {
        const int32_t i = getNextChallengerWithHigherScoreIndex(m_run.challengersDescending, score);
        m_run.currentChallengerIndex = i;
        if (i == -1) {
            // No listed score is higher, so the player's own ones are the last targets. The short
            // circuit inserts at most one per call.
            if (score < m_run.localHighestScore) inserted = InsertLocalUserZurEra() || InsertLocalUserHighScore();
        } else {
            m_run.currentChallenger = m_run.challengersDescending[static_cast<size_t>(i)];
            m_run.hasCurrentChallenger = true;
            // An own tournament score below the challenger comes first. With an own score of 400,
            // a challenger at 500 and a run at 0, the card shows 400; at 401 the next call refuses
            // the own score and puts up the 500.
            if (m_run.localZurEraScore < m_run.currentChallenger.Score)
                inserted = InsertLocalUserZurEra();
            else if (m_run.localHighestScore < m_run.currentChallenger.Score)
                inserted = InsertLocalUserHighScore();
            // Reached when no own score was due, or when it was already shown or passed.
            if (!inserted) inserted = InsertChallenger();
        }
    } else if (!m_run.localUserZurEraInserted) {
        inserted = InsertLocalUserZurEra();
    } else if (!m_run.localUserHighscoreInserted) {
        inserted = InsertLocalUserHighScore();
    }
    IFriendGhostCard* card = helper();
    if (inserted) {
        m_run.insertedAnyUser = true;
        if (card && !card->noFriendsLeftToGhost()) card->AnimateIn();
    } else if (card) {
        card->NoFriendsLeft();
    }
}

void FriendGhostHandler::SetPoints(int32_t points) {
    IFriendGhostCard* card = helper();
    engine::ui::Label* label = card ? card->points() : nullptr;
    // Update calls this every frame, so an unchanged number stops here and the label is not set
    // again.
    if (!label || points == m_run.shownPoints) return;
    m_run.shownPoints = points;
    // Sixteen characters are enough: the longest 32-bit value, -2147483648, takes eleven. No
    // terminator is written, so the length is passed along with the digits.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, points).ptr;
    const size_t length = static_cast<size_t>(end - digits);
    label->SetText(std::string_view(digits, length));
    // The background is measured again only when the number of characters changes, as from 1000 to
    // 999.
    if (length != m_run.pointsLength) {
        m_run.pointsLength = length;
        ScaleHelperBackground();
    }
}

std::shared_ptr<engine::Texture2D> FriendGhostHandler::OwnPicture() const {
    const ITournamentSocial* source = Social();
    std::shared_ptr<engine::Texture2D> own = source ? source->localUserImage() : nullptr;
    return own ? own : dummyImage;
}

bool FriendGhostHandler::InsertLocalUserZurEra() {
    // The own score must still lie strictly above the run's and is offered once, until NewGame or
    // a change of setting clears the flag.
    if (!IsZurEraTournamentRunning() || RunScore() >= m_run.localZurEraScore || m_run.localUserZurEraInserted)
        return false;
    InsertOwnScore("INGAME_UI_ZURERA", zurEraHighscoreTitleColor, m_run.localZurEraScore,
                   m_run.localUserZurEraInserted);
    return true;
}

bool FriendGhostHandler::InsertLocalUserHighScore() {
    if (RunScore() >= m_run.localHighestScore || m_run.localUserHighscoreInserted) return false;
    InsertOwnScore("INGAME_UI_HIGHSCORE", normalHighScoreTitleColor, m_run.localHighestScore,
                   m_run.localUserHighscoreInserted);
    return true;
}

// The last parameter refers to the caller's flag in the run's state. The flag and the threshold
// are set even without a card, so the choice of targets does not depend on the display.
void FriendGhostHandler::InsertOwnScore(const char* titleKey, const engine::Color& titleColor, int32_t score,
                                        bool& inserted) {
    if (IFriendGhostCard* card = helper()) {
        if (engine::ui::TextureWidget* picture = card->picture()) picture->SetMainTexture(OwnPicture());
        if (engine::ui::Label* title = card->scoreType()) {
            title->SetText(Localized(titleKey));
            title->SetColor(titleColor);
        }
        if (engine::ui::Label* points = card->points()) points->SetColor(localPlayerColor);
        Show(card->competitorIcon(), false);
    }
    // Shows the full score at first; Update replaces it with the remaining gap.
    SetPoints(score);
    inserted = true;
    m_run.currentThreshold = score;
}

bool FriendGhostHandler::InsertChallenger() {
    if (m_run.currentChallengerIndex < 0 ||
        m_run.currentChallengerIndex >= static_cast<int32_t>(m_run.challengersDescending.size()))
        return false;
    const Challenger& c = m_run.challengersDescending[static_cast<size_t>(m_run.currentChallengerIndex)];
    // A score the run has already reached is no target, so the caller is told that nothing was
    // inserted.
    if (RunScore() >= c.Score) return false;
    IFriendGhostCard* card = helper();
    const char* title = "INGAME_UI_HIGHSCORE";
    engine::Color titleColor = normalHighScoreTitleColor;
    bool icon = false;
    std::shared_ptr<engine::Texture2D> picture = c.ProfilePicture ? c.ProfilePicture : dummyImage;
    switch (c.ChallengerType) {
    case Challenger::ChallengerTypes::zurEraPlayer:
        title = "INGAME_UI_ZURERA";
        titleColor = zurEraHighscoreTitleColor;
        // The icon marks a tournament player who has a picture and is not also a friend.
        icon = c.ProfilePicture && !c.IsBothZurEraAndFacebookFriend;
        break;
    case Challenger::ChallengerTypes::friend_:
        MissionsManager::Instance().PlayerDidThis(MissionTarget::BeatFriends, 1, -1);
        break;
    default:
        // Any other kind gets the placeholder, even if it carries a picture.
        picture = dummyImage;
        break;
    }
    if (card) {
        if (engine::ui::TextureWidget* widget = card->picture()) widget->SetMainTexture(picture);
        if (engine::ui::Label* label = card->scoreType()) {
            label->SetText(Localized(title));
            label->SetColor(titleColor);
        }
        if (engine::ui::Label* points = card->points()) points->SetColor(friendColor);
        Show(card->competitorIcon(), icon);
    }
    SetPoints(c.Score);
    m_run.currentThreshold = c.Score;
    return true;
}

void FriendGhostHandler::PassThreshold() {
    if (IFriendGhostCard* card = helper()) card->AnimateOut();
}

void FriendGhostHandler::ScaleHelperBackground() {
    IFriendGhostCard* card = helper();
    if (!card) return;
    engine::ui::Label* points = card->points();
    engine::ui::Sprite* background = card->background();
    if (!points || !background) return;
    const float x = points->transform()->localPosition().x;
    // The label's distance from the centre counts three times. An offset of -20 and a text width
    // of 90 give 150; a text width of 40 gives 100, which a default width of 120 raises to 120.
    const int32_t width = static_cast<int32_t>(std::lround(3.0f * std::fabs(x) + static_cast<float>(points->width())));
    background->SetWidth(std::max(width, card->defaultBackgroundWidth()));
}

void FriendGhostHandler::Update() {
    IFriendGhostCard* card = helper();
    if (!card || !m_run.gameRunning || card->noFriendsLeftToGhost()) return;
    const IFriendGhostCard::CardState state = card->cardState();
    // Only a card that is on screen or sliding in has a number to keep up to date.
    if (state == IFriendGhostCard::CardState::_notset || state == IFriendGhostCard::CardState::OffScreen ||
        state == IFriendGhostCard::CardState::AnimatingOut)
        return;
    if (!OnboardingSave::isTutorialCompleted()) return;
    const int32_t s = RunScore();
    // The run has to be strictly above the threshold, so reaching 500 exactly does not pass a
    // target of 500. A card still sliding in is not passed until it has arrived.
    if (state == IFriendGhostCard::CardState::OnScreen && s > m_run.currentThreshold) {
        // The card leaves showing 0 and not the last gap. Listeners receive the score that was
        // passed, not the run's own.
        SetPoints(0);
        if (onTargetPassed.HasSubscribers()) onTargetPassed.Invoke(m_run.currentThreshold);
        PassThreshold();
        return;
    }
    if (!m_run.insertedAnyUser) return;
    // The order decides which gap is shown: the own high score while it is inserted and not
    // passed, then the own tournament score, then the challenger. The passed flags let the later
    // ones take over from the next frame on.
    if (m_run.localUserHighscoreInserted && !m_run.passedLocalHighScore) {
        if (m_run.localHighestScore < s)
            m_run.passedLocalHighScore = true;
        else
            SetPoints(CalculateGapToFriendsScore(m_run.localHighestScore, s));
    } else if (!m_run.localUserZurEraInserted || m_run.passedLocalZurEraScore) {
        if (m_run.hasCurrentChallenger && s < m_run.currentChallenger.Score)
            SetPoints(CalculateGapToFriendsScore(m_run.currentChallenger.Score, s));
    } else {
        if (m_run.localZurEraScore < s)
            m_run.passedLocalZurEraScore = true;
        else
            SetPoints(CalculateGapToFriendsScore(m_run.localZurEraScore, s));
    }
}

void FriendGhostHandler::RefreshListOnSettingsChanged(bool settingValue) {
    // With the flags cleared, the own scores can be offered again among the new targets.
    m_run.localUserHighscoreInserted = false;
    m_run.localUserZurEraInserted = false;
    IFriendGhostCard* card = helper();
    if (card) card->Reset();
    // Uses the value delivered with the event instead of reading the setting again.
    m_run.challengersDescending = BuildTargets(settingValue);
    m_run.hasTargetList = true;
    // Outside a run this returns at once, but the new list is kept.
    SetNewChallenger();
    if (card && !card->noFriendsLeftToGhost()) card->AnimateIn();
}

} // namespace ZurEra
