/*
 * Fills the row views of the standings from plain values: rank, score, player and whether the row
 * is the local one. A player row keeps what it was given and redraws itself from that and from the
 * tournament manager, so a refresh needs no arguments. Medal ranks count from 0 here, while row
 * and header ranks count from 1. A result that still waits to be collected holds back the own
 * medal and its reveal, and the results button is what hands that result to the celebration.
 * Widget references are checked before use, so a template may lack some parts.
 */
#include "ui/tournament/ZurEraCells.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/extensions/StringExtensions.h"
#include "progression/records/Stat.h"
#include "progression/stats/StatTools.h"
#include "social/SocialManager.h"
#include "storage/save/services/ZurEraSave.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/countries/CountryData.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/sound/UISound.h"
#include "ui/social/leaderboard/RowNameFit.h"
#include "ui/tournament/ZurEraColors.h"
#include "ui/tournament/ZurEraText.h"

#include <cmath>

namespace ZurEra::UI {

namespace C = ZurEraColors;
using Tessal::Common::Extensions::StringExtensions;

namespace {

using refparts::SetActive;

// The two backgrounds that neighbouring rows of one rank group alternate between.
struct RowShade {
    engine::Color dark, light;
};

// A row's background: ranks 1 to 4 have a shade each, every other rank the fifth.
const RowShade& ShadeOfRank(int32_t rank) {
    // Rank 2 reads index 1, while rank 7 and the unset rank -1 both read index 4.
    static constexpr RowShade shades[] = {
        {C::ZURERA_PLAYER_BACKGOURD_00_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_00_LIGHT_COLOUR},
        {C::ZURERA_PLAYER_BACKGOURD_10_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_10_LIGHT_COLOUR},
        {C::ZURERA_PLAYER_BACKGOURD_20_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_20_LIGHT_COLOUR},
        {C::ZURERA_PLAYER_BACKGOURD_30_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_30_LIGHT_COLOUR},
        {C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_40_LIGHT_COLOUR}};
    return shades[rank >= 1 && rank <= 4 ? static_cast<size_t>(rank - 1) : 4];
}

} // namespace

// ---- player row

ZurEraPlayerCell::ZurEraPlayerCell(const ZurEraPlayerCell& other)
    : engine::Behaviour(other), _picture(other._picture), _name(other._name), _medal(other._medal), _glow(other._glow),
      _flag(other._flag), _shadow(other._shadow), _score(other._score), _background(other._background),
      _competitorIcon(other._competitorIcon), _medalAnimationSound(other._medalAnimationSound),
      dummyImage(other.dummyImage), soundVolume(other.soundVolume), soundPitch(other.soundPitch) {}

ENGINE_REMAP_REFERENCES(ZurEraPlayerCell, engine::Behaviour)

void ZurEraPlayerCell::InitCell(IPlayer* newPlayer, bool dark, int32_t newRank, bool localUser) {
    // The values are stored before the redraw because Refresh and the methods it calls read them
    // from the fields, not from arguments.
    player = newPlayer;
    useDarkColour = dark;
    rank = newRank;
    isLocalUser = localUser;
    Refresh();
}

// Redraws the whole row from the stored fields. It first blanks the name and hides medal, flag,
// shadow and glow, since the steps below mostly switch things on and a view shown before could
// keep another player's medal. Without a name label it does nothing; without a manager it stops
// after the blanking, leaving score, picture and background as they were.
void ZurEraPlayerCell::Refresh() {
    engine::ui::Label* name = _name.get();
    if (!name) return;
    name->SetText({});
    SetActive(_medal, false);
    SetActive(_flag, false);
    SetActive(_shadow, false);
    SetActive(_glow, false);
    IManager* manager = ZurEraRoot::manager();
    if (!manager) {
        engine::Debug::LogError("Manager is null. Aborting cell initialization.");
        return;
    }
    std::shared_ptr<engine::Texture2D> picture;
    const IRank* medal = nullptr;
    engine::Color textColour = ::UI::ColorData::instance().midnight;
    // Null when the row has no player; the profile behind it may be null too, so both are tested
    // before it is read.
    const std::shared_ptr<FacebookProfile>* profile = player ? &player->facebookProfile() : nullptr;
    if (isLocalUser) {
        // The own row shows the player as the social manager knows them, signed in or not.
        if (const SocialManager* social = SocialManager::existing()) {
            picture = social->localUserImage();
            name->SetText(social->localDisplayName());
        } else {
            name->SetText(Text("PLAYER_SELF_REFERENCE"));
        }
        textColour = engine::Color{1, 1, 1, 1};
        // The own medal comes from the manager directly, a signed-in player's is looked up by
        // profile id, and an anonymous player gets none.
        medal = manager->rank();
    } else if (profile && *profile) {
        medal = manager->GetPlayerRank((*profile)->id);
        picture = (*profile)->image;
        name->SetText((*profile)->name);
    } else {
        name->SetText(Text("ZURERA_ANONYMOUS_PLAYER_ALIAS"));
    }
    name->SetColor(textColour);
    if (engine::ui::Label* score = _score.get()) score->SetColor(textColour);
    // While a result waits to be collected the own row shows no medal, so the standings do not
    // give the outcome away before the celebration.
    const bool resultWaiting = ZurEraRewardHelper::ShouldShowResults();
    if (medal && (!isLocalUser || !resultWaiting)) SetMedalForRank(medal->GetRank(), medal->GetCountry());
    // Once the result is no longer waiting, the medal for the finished week's score replaces the
    // one set above. This has to come second, as the last call decides the sprite.
    const ITournament* tournament = manager->tournament();
    if (isLocalUser && tournament && tournament->hasResult() && !resultWaiting && manager->score() > 0)
        SetMedalForRank(tournament->GetRankForScore(manager->score()), std::string());
    // Clamping stops the texture from wrapping round, which would bleed the opposite edge into the
    // picture's border.
    if (picture) picture->SetWrapMode(engine::TextureWrapMode::Clamp);
    if (engine::ui::TextureWidget* widget = _picture.get())
        widget->SetMainTexture(picture ? std::shared_ptr<engine::Texture>(picture) : dummyImage);
    if (engine::ui::Label* score = _score.get()) score->SetText(std::to_string(player ? player->score() : 0));
    // The list builder marks the own record as a friend, so the local row never gets this marker.
    SetActive(_competitorIcon, player && !player->isFriend());
    // The label has to take its natural width before the last step measures it. The fit therefore
    // comes at the end, once the text is final.
    name->SetOverflowMethod(engine::ui::Overflow::ResizeFreely);
    SetBackgroundColour(useDarkColour, rank);
    ResizeNameIfNeeded();
}

// Shows the medal for a rank counted from 0, diamond, and up to 3, bronze; any other rank hides
// medal, flag and shadow. The flag appears only for a known country that differs from this
// tournament's.
void ZurEraPlayerCell::SetMedalForRank(int32_t medalRank, const std::string& countryID) {
    std::string flagName;
    if (const Country* country = CountryData::GetCountryForID(countryID)) flagName = country->flag;
    if (medalRank >= 0 && medalRank <= 3 && !flagName.empty()) {
        if (engine::ui::Sprite* flag = _flag.get()) flag->SetSpriteName(flagName);
        IManager* manager = ZurEraRoot::manager();
        if (const ITournament* tournament = manager ? manager->tournament() : nullptr) {
            // Both codes are lowered first, so "US" and "us" count as the same country and show no
            // flag.
            const bool elsewhere = StringExtensions::ToLowerInvariant(tournament->country()) !=
                                   StringExtensions::ToLowerInvariant(countryID);
            SetActive(_flag, elsewhere);
            SetActive(_shadow, elsewhere);
        }
    }
    static constexpr const char* kMedals[4][2] = {{"icon_diamond_medal", "icon_diamond_medal_glow"},
                                                  {"icon_gold_medal", "icon_gold_medal_glow"},
                                                  {"icon_silver_medal", "icon_silver_medal_glow"},
                                                  {"icon_bronze_medal", "icon_bronze_medal_glow"}};
    if (medalRank < 0 || medalRank > 3) {
        SetActive(_medal, false);
        SetActive(_shadow, false);
        SetActive(_flag, false);
        return;
    }
    SetActive(_medal, true);
    if (engine::ui::Sprite* m = _medal.get()) m->SetSpriteName(kMedals[medalRank][0]);
    // Only the sprite is chosen here; the glow stays hidden until the reveal switches it on.
    if (engine::ui::Sprite* g = _glow.get()) g->SetSpriteName(kMedals[medalRank][1]);
}

void ZurEraPlayerCell::SetBackgroundColour(bool useDark, int32_t rowRank) {
    engine::ui::Sprite* background = _background.get();
    if (!background) return;
    // The own row has one colour whatever its rank or its place in the alternation.
    if (isLocalUser) {
        background->SetColor(C::ZURERA_ME_PLAYER_BACKGROUND_COLOUR);
        return;
    }
    // Ranks 5 to 10 may be light as well; the others are always dark.
    const RowShade& shade = ShadeOfRank(rowRank);
    background->SetColor(!useDark && rowRank >= 1 && rowRank <= 10 ? shade.light : shade.dark);
}

// Medal and flag widths count even while they are hidden.
void ZurEraPlayerCell::ResizeNameIfNeeded() {
    engine::ui::Label* name = _name.get();
    engine::ui::Label* score = _score.get();
    if (!name || !score) return;
    // Adds up where the name, medal and flag would end. With the template's numbers, a name 90
    // wide at -95, a medal of 24 and a flag of 18 end at -95 + 90 + 24 + 18 = 37, and the fit is
    // made against the score from there.
    const float nameRight = name->transform()->localPosition().x + static_cast<float>(name->width()) +
                            static_cast<float>(_medal ? _medal->width() : 0) +
                            static_cast<float>(_flag ? _flag->width() : 0);
    RowNameFit::FitBeforeScore(*name, *score, nameRight, SCORE_SPACING);
}

// Starts the medal reveal if this week's medal has not been revealed yet. It needs the medal to be
// visible already, so the row must have been refreshed first. The last revealed week is kept in
// the save, which is why the reveal does not repeat when the screen is opened again.
bool ZurEraPlayerCell::AnimateMedalIfNeeded() {
    IManager* manager = ZurEraRoot::manager();
    const ITournament* tournament = manager ? manager->tournament() : nullptr;
    if (!isLocalUser || !tournament || !refparts::IsShown(_medal)) return false;
    const bool resultWaiting = ZurEraRewardHelper::ShouldShowResults();
    // A finished tournament qualifies only when its result exists and no longer waits to be
    // collected.
    if (tournament->isFinished() && !(tournament->hasResult() && !resultWaiting)) return false;
    const int32_t week = tournament->sequenceId();
    const int32_t shown = ZurEraSave::lastWeekMedalWasShown();
    // Two medals can be due: a covers the one the manager holds for the current week, b the one
    // earned by the result. The second is saved as week + 1. For week 12 with 11 saved, a plays
    // and saves 12; after the result b plays, since 12 < 13, and saves 13. In week 13 a then
    // fails, so the same medal is not revealed twice.
    const bool a = manager->rank() != nullptr && shown < week;
    const bool b = tournament->hasResult() && !resultWaiting && shown < week + 1 && manager->score() > 0;
    if (!a && !b) return false;
    StartCoroutine(AnimateMedalSprite());
    // Saved when the reveal starts, not when it ends, so leaving halfway does not bring it back.
    ZurEraSave::SetLastWeekMedalWasShown(b ? week + 1 : week);
    return true;
}

// Fades the glow in, holds it and fades it out over the medal. At speed 3 the fade in takes about
// a third of a second, the hold half a second, and the fade out at 0.8 about 1.25 seconds, roughly
// two seconds together.
engine::Routine ZurEraPlayerCell::AnimateMedalSprite() {
    engine::ui::Sprite* glow = _glow.get();
    if (!glow) co_return;
    _animating = true;
    // The glow is moved onto the medal so that the two stay aligned wherever the medal stands.
    if (engine::ui::Sprite* medal = _medal.get())
        glow->transform()->SetLocalPosition(medal->transform()->localPosition());
    glow->gameObject()->SetActive(true);
    glow->SetColor(EFFECT_INITIAL_COLOR);
    if (_medalAnimationSound) ::UI::UISound::Play(_medalAnimationSound, soundVolume, soundPitch);
    co_yield AnimateEffectColor(_glow, glow->color(), engine::Color{1, 1, 1, 1}, 3.0f);
    co_yield engine::WaitForSeconds{MEDAL_ANIMATION_TIME_OFFSET};
    // The reference is read again because the sprite may have gone during the waits above.
    if (engine::ui::Sprite* g = _glow.get()) co_yield AnimateEffectColor(_glow, g->color(), EFFECT_INITIAL_COLOR, 0.8f);
    SetActive(_glow, false);
    _animating = false;
}

// Blends a sprite's colour from one value to the other, one step per frame. The progress is kept
// in a field of the row, so only one fade may run on a row at a time.
engine::Routine ZurEraPlayerCell::AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color from,
                                                     engine::Color to, float speedFactor) {
    _animationLerpFactor = 0;
    while (_animationLerpFactor < 1) {
        _animationLerpFactor += engine::Time::deltaTime() * speedFactor;
        // Clamping makes the last step land exactly on the target: with 0.1 second frames at speed
        // 3 the progress runs 0.3, 0.6, 0.9, 1.2, and the last counts as 1.
        const float t = engine::Mathf::Clamp01(_animationLerpFactor);
        if (engine::ui::Sprite* s = sprite.get())
            s->SetColor(engine::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                      from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
        // Hands control back until the next step; without it the whole fade would run at once and
        // never be seen.
        co_yield {};
    }
}

// ---- rank header

ENGINE_REMAP_REFERENCES(RankHeader, engine::Behaviour)

void RankHeader::SetColors(engine::Color titleColor, engine::Color shadowColor, engine::Color backgroundColor) {
    if (engine::ui::Sprite* s = _background.get()) s->SetColor(backgroundColor);
    if (engine::ui::Sprite* s = _backgroundCorners.get()) s->SetColor(backgroundColor);
    for (const auto* label : {&_title, &_best, &_rankMedal})
        if (engine::ui::Label* l = label->get()) l->SetColor(titleColor);
    // Only the title takes the shadow colour, as it is the only label the template gives a shadow
    // effect.
    if (engine::ui::Label* title = _title.get()) title->SetEffectColor(shadowColor);
}

void RankHeader::SetTextAndColors(int32_t headerRank, int32_t bestScore) {
    engine::ui::Label* title = _title.get();
    engine::ui::Label* best = _best.get();
    engine::ui::Label* medal = _rankMedal.get();
    // Switched on again each time, because ranks 5 to 10 hide the title and the same view may
    // later show another rank.
    if (title) title->gameObject()->SetActive(true);
    auto texts = [&](const std::string& text) {
        if (title) title->SetText(text);
        if (medal) medal->SetText(text);
    };
    bool bestShown = true;
    // Ranks 1 to 4 have a title and colours each; only the first hides the best score.
    static constexpr struct {
        const char* title;
        engine::Color text, shadow, background;
    } named[] = {{"ZURERA_RANK_1_TITLE", C::ZURERA_RANK_HEADER_00_TITLE_COLOUR,
                  C::ZURERA_RANK_HEADER_00_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_00_BACKGROUND_COLOUR},
                 {"ZURERA_RANK_2_TITLE", C::ZURERA_RANK_HEADER_10_TITLE_COLOUR,
                  C::ZURERA_RANK_HEADER_10_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_10_BACKGROUND_COLOUR},
                 {"ZURERA_RANK_3_TITLE", C::ZURERA_RANK_HEADER_20_TITLE_COLOUR,
                  C::ZURERA_RANK_HEADER_20_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_20_BACKGROUND_COLOUR},
                 {"ZURERA_RANK_4_TITLE", C::ZURERA_RANK_HEADER_30_TITLE_COLOUR,
                  C::ZURERA_RANK_HEADER_30_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_30_BACKGROUND_COLOUR}};
    if (headerRank >= 1 && headerRank <= 4) {
        const auto& rank = named[static_cast<size_t>(headerRank - 1)];
        texts(Text(rank.title));
        SetColors(rank.text, rank.shadow, rank.background);
        bestShown = headerRank != 1;
    } else if (headerRank >= 5 && headerRank <= 10) {
        // The groups without a medal have no title but keep their best score, in the fifth set of
        // colours.
        if (title) title->gameObject()->SetActive(false);
        if (medal) medal->SetText({});
        SetColors(C::ZURERA_RANK_HEADER_40_TITLE_COLOUR, C::ZURERA_RANK_HEADER_40_TITLE_SHADOW_COLOUR,
                  C::ZURERA_RANK_HEADER_40_BACKGROUND_COLOUR);
    } else {
        // Any other rank clears the texts and leaves the colours as they were.
        texts({});
    }
    if (best) {
        if (!bestShown) {
            best->SetText({});
            best->gameObject()->SetActive(false);
        } else {
            best->gameObject()->SetActive(true);
            // A best score of -1 means none is known, as in the offline rows, and gives an empty
            // text; 0 is a real score and is printed.
            best->SetText(bestScore >= 0 ? TextFormat("ZURERA_RANK_BEST", bestScore) : std::string());
        }
    }
    if (medal) medal->gameObject()->SetActive(false);
}

// ---- empty row

ENGINE_REMAP_REFERENCES(ZurEraEmptyCell, engine::Behaviour)

void ZurEraEmptyCell::InitCell(int32_t emptyRank) {
    engine::ui::Sprite* sprite = background.get();
    if (!sprite) return;
    // Always the dark shade, matching the own row, which is also dark when it is alone in a group.
    sprite->SetColor(ShadeOfRank(emptyRank).dark);
}

// ---- results button

ENGINE_REMAP_REFERENCES(ZurEraResultsButton, engine::Behaviour)

void ZurEraResultsButton::SetLabels() {
    // Runs each time the button is enabled, so the week is read from the save afresh.
    if (engine::ui::Label* l = _weekLabel.get())
        l->SetText(TextFormat("ZURERA_WEEK_TITLE", ZurEraSave::pendingZurEraResultsWeek()));
    if (engine::ui::Label* l = _finishedLabel.get()) l->SetText(Text("ZURERA_STATE_FINISHED"));
    if (engine::ui::Label* l = _buttonLabel.get()) l->SetText(Text("ZURERA_BUTTON_GET_RESULT"));
}

// Collects the result, and needs both a manager and a waiting result. If either is missing it logs
// an error and returns before anything is counted.
void ZurEraResultsButton::OnClick() {
    IManager* manager = ZurEraRoot::manager();
    if (!manager) {
        engine::Debug::LogError("ZurEraManager is null. Please make sure this button is never shown unless maanger "
                                "data is available.");
        return;
    }
    if (!ZurEraRewardHelper::ShouldShowResults()) {
        engine::Debug::LogError("Torunament is null or doesn't have a result. Please make sure this button is never "
                                "shown unless tournament results are available.");
        return;
    }
    // The beaten friends are counted before the result is handed to the celebration.
    SetBeatZurEraFriendsAwardProgression();
    ZurEraRewardHelper::PrepareAndCallCelebrationScreen(*manager);
}

void ZurEraResultsButton::SetBeatZurEraFriendsAwardProgression() {
    // Adds one to the statistic per beaten friend; a count of 0 adds nothing.
    for (int32_t i = 0; i < ZurEraSave::pendingZurEraBeatenFriendsAward(); ++i)
        StatTools::IncrementValue(Stat::ZurEraFriendsBeaten);
}

} // namespace ZurEra::UI
