/*
 * Carries the board through a run: the default board's clips are read once at set-up, the equipped
 * board is made ahead of time, and a board change then goes through PutAwayMounted, Take and, by
 * case, Dismount or Mount. Mount reads the abilities that Take stored, so Take has to come before
 * it. While a board animation is set, the Mirror calls repeat the runner's clips on it. The
 * runner's clips, names and model are reached through the host and not kept here.
 */
#include "presentation/run/BoardMount.h"

#include "game/character/Character.h"
#include "game/powerups/Hoverboard.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/RunnerRenderingHost.h"

namespace VARNOK::Orvane::Characters {

// Makes a board only to read it: the clip list and the rendering are copied out before the object
// is destroyed. Both stay as they were when the factory gives no board or the board has no
// rendering.
void BoardMount::ReadDefaultBoardClips() {
    HoverboardBundle* board = HoverboardModelFactory::Instance()->RequestHoverboardInstance(kNormalBoard);
    if (!board) return;
    board->AddModel(false);
    if (const HoverboardRendering* rendering = board->gameObject()->GetComponentInChildren<HoverboardRendering>(true)) {
        m_defaultAnimationList = rendering->CopyAsDefaultList();
        m_defaultRenderingCopy = std::make_unique<HoverboardRendering>(*rendering);
    }
    engine::Destroy(board->gameObject());
}

// A bundle that reports itself gone counts as no board, so callers need only a null check.
HoverboardBundle* BoardMount::Mounted() const {
    HoverboardBundle* bundle = m_bundle.get();
    return bundle && !bundle->IsGone() ? bundle : nullptr;
}

void BoardMount::PrepareEquippedBoard(CharacterModel& model, HoverboardRendering::AddedClips& added) {
    model.PrepareEquippedHoverboard();
    HoverboardBundle* board = model.KeptHoverboard();
    if (!board) return;
    HoverboardRendering* rendering = board->gameObject()->GetComponentInChildren<HoverboardRendering>(true);
    // A board without a rendering of its own borrows the copied default one; with neither, no
    // clips are added.
    if (!rendering) rendering = m_defaultRenderingCopy.get();
    if (!rendering) return;
    // The abilities its sets bring, as a ride will list them.
    std::vector<BoardAbility> abilities;
    // The two lists run in parallel: applied[i] tells whether sets[i] counts. With applied =
    // {true, false, true} the abilities of sets 0 and 2 are listed, in that order.
    const Hoverboard::AppliedSets applied = Hoverboard::SetsApplied(*board);
    const std::vector<IHoverboardBundle::CustomSet>& sets = board->customSets();
    for (size_t i = 0; i < applied.size(); ++i)
        if (applied[i]) abilities.push_back(sets[i].ability);
    rendering->AddClipsAndSounds(m_host.CharacterClips().Animation(),
                                 board->gameObject()->GetComponent<engine::Animation>(), m_defaultAnimationList, added,
                                 abilities);
    // Room for a ride's abilities and its board's names, taken now rather than at the mount.
    m_abilities.reserve(Hoverboard::kSetsThatApply);
}

// The board change runs first because mounting hands the name lists to the board's rendering, and
// the names drawn below are read from those lists afterwards. A null bundle ends in a dismount,
// and then only the runner's clips play.
void BoardMount::OnSwitchToHoverboard(HoverboardBundle* bundle, const std::vector<BoardAbility>& abilities) {
    // A remount passes the mount's own list: storing it onto itself keeps it.
    m_host.ToggleCustomHoverboard(bundle, abilities);
    Animations& animations = m_host.Names();
    VARNOK::Common::SafeAnimation& character = m_host.CharacterClips();
    std::string& hangtime = m_host.HangtimeClip();
    // Drawn once for both: a second draw could give another name, and runner and board would play
    // different clips.
    const std::string getOn = animations.GetOnBoard();
    hangtime = animations.Hangtime();
    character.CrossFade(getOn, 0.1f);
    MirrorCrossFade(getOn, 0.1f);
    const ::Character* runner = m_host.Runner();
    // A missing runner counts as grounded and gets the run clip.
    if (!(runner && (runner->IsFalling() || runner->IsJumping()))) {
        const std::string run = animations.Run();
        character.CrossFadeQueued(run, 0.2f);
        MirrorQueue(run, 0.2f);
    } else {
        character.CrossFade(hangtime, 0.2f);
        MirrorQueue(hangtime, 0.2f);
    }
}

// The board the model keeps for the run is put away by the model, not destroyed.
void BoardMount::PutAwayMounted(const HoverboardBundle* next) {
    HoverboardBundle* mounted = Mounted();
    const CharacterModel* keeper = m_host.Model();
    // Passing the mounted board itself as the next one, as a remount does, leaves it alone.
    if (mounted && mounted != next && !(keeper && keeper->KeptHoverboard() == mounted)) engine::Destroy(mounted);
}

void BoardMount::Take(HoverboardBundle* bundle, const std::vector<BoardAbility>& abilities) {
    m_bundle = engine::Ref<HoverboardBundle>(bundle);
    m_abilities = abilities;
}

// Detaching the animation is what turns the Mirror calls into no-ops; the bundle was already
// replaced by Take.
void BoardMount::Dismount() {
    m_boardAnimation.SetAnimation(nullptr);
    m_rendering.reset();
}

void BoardMount::Mount(HoverboardBundle& bundle, HoverboardRendering::AddedClips& added) {
    engine::Animation* boardAnimation = bundle.gameObject()->GetComponent<engine::Animation>();
    m_boardAnimation.SetAnimation(boardAnimation);
    HoverboardRendering* rendering = bundle.gameObject()->GetComponentInChildren<HoverboardRendering>(true);
    m_rendering = engine::Ref<HoverboardRendering>(rendering);
    if (!rendering) rendering = m_defaultRenderingCopy.get();
    if (rendering)
        rendering->Initialize(m_host.Names(), m_host.CharacterClips().Animation(), boardAnimation,
                              m_defaultAnimationList, added, m_abilities);
}

// A clip the board has keeps its name. Otherwise the board's default clip is given, or an empty
// name when none was set: asked for "roll", a board that has only "run" and the default "idle"
// answers "idle".
std::string BoardMount::GetHoverboardAnimationName(const std::string& animationName) const {
    if (HasHoverboardAnimation(animationName)) return animationName;
    return m_host.Names().DEFAULT_HOVERBOARD_ANIMATION.value_or(std::string());
}

bool BoardMount::HasHoverboardAnimation(const std::string& animationToCheck) const {
    return m_boardAnimation.HasAnimation() && m_boardAnimation.HasAnimationClip(animationToCheck);
}

void BoardMount::MirrorCrossFade(const std::string& clip, float fade) {
    if (m_boardAnimation.HasAnimation()) m_boardAnimation.CrossFade(GetHoverboardAnimationName(clip), fade);
}

void BoardMount::MirrorCrossFade(const std::string& clip) {
    if (m_boardAnimation.HasAnimation()) m_boardAnimation.CrossFade(GetHoverboardAnimationName(clip));
}

void BoardMount::MirrorQueue(const std::string& clip, float fade) {
    if (m_boardAnimation.HasAnimation()) m_boardAnimation.CrossFadeQueued(GetHoverboardAnimationName(clip), fade);
}

void BoardMount::MirrorQueue(const std::string& clip) {
    if (m_boardAnimation.HasAnimation()) m_boardAnimation.CrossFadeQueued(GetHoverboardAnimationName(clip));
}

} // namespace VARNOK::Orvane::Characters
