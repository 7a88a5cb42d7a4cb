/*
 * Builds the sound tables for the runner's clips and plays their entries when events return from
 * the model's broadcaster. Initialize follows the current model on each call but adds its table
 * once, and InitializeHoverboardClips adds the board table once. Both append to the authored list:
 * entries added before that list was registered are left for Start, while later ones go to Add at
 * once. Take-off and paint sounds run through callbacks, so what is heard is decided when the
 * event fires.
 */
#include "presentation/animation/RunnerAnimPlayer.h"

#include "engine/scene/GameObject.h"
#include "game/run/Game.h"
#include "presentation/animation/AnimationEventBroadcaster.h"
#include "startup/sound/So.h"

void RunnerAnimPlayer::Append(const char* clip, int32_t frame, const AudioClipInfo& sound, Handler handler) {
    KeyFrameAudio entry;
    entry.clip = clip;
    entry.KeyFrame = frame;
    // The description is copied here, so the sound fields must be filled in before the tables are
    // built; a later change to them does not reach the list. superJump is in no table and is read
    // when it plays.
    entry.Audio = sound;
    // With Handler::None the callback stays empty, and the base class plays the entry's own sound.
    if (handler == Handler::Jump) entry.Callback = [this](const KeyFrameAudio& info) { PlayJumpSound(info); };
    if (handler == Handler::Paint) entry.Callback = [this](const KeyFrameAudio& info) { PlayIdlePaintSound(info); };
    AudioClips.push_back(std::move(entry));
}

void RunnerAnimPlayer::Initialize() {
    Initialize(gameObject()->GetComponentInChildren<engine::Animation>(true));
}

void RunnerAnimPlayer::Initialize(engine::Animation* target) {
    // This must come before the calls to Add below, which look up the clips on this target.
    SetTargetAnimation(target);
    m_bound.game = engine::Ref<VARNOK::Orvane::Game>(VARNOK::Orvane::Game::Instance());
    AnimationEventBroadcaster* broadcaster =
        target ? target->gameObject()->GetComponent<AnimationEventBroadcaster>() : nullptr;
    // Used when there is no target or its object has no broadcaster of its own.
    if (!broadcaster) broadcaster = gameObject()->GetComponentInChildren<AnimationEventBroadcaster>(true);
    // A rebuilt model brings its own receiver of the clips' events: the one
    // subscription moves to it, so each sound still plays once.
    if (broadcaster && broadcaster != m_bound.broadcaster.get()) {
        m_bound.broadcaster = engine::Ref<AnimationEventBroadcaster>(broadcaster);
        m_bound.keyframes =
            broadcaster->SendPlayKeyframeAnimation.Subscribe([this](int32_t index) { PlayKeyframeAnimation(index); });
    }
    // The steps above run again for each rebuilt model, while the table below is added once. A
    // second pass would append all its entries again.
    if (m_bound.initialized) return;
    m_bound.initialized = true;
    // Marks where the new entries begin, so the loop at the end does not add the authored ones a
    // second time.
    const size_t first = AudioClips.size();

    for (const char* clip : {"run", "run2", "run3"}) {
        Append(clip, 1, run__LeftFoot);
        Append(clip, 6, run__RightFoot);
    }
    Append("run4_long", 1, run__LeftFoot);
    Append("run4_long", 6, run__RightFoot);
    // The feet alternate every 5 frames: 10 is left, 15 is right, 20 is left, and so on to 110,
    // which is left again.
    for (int32_t frame = 10; frame <= 110; frame += 5)
        Append("run4_long", frame, frame % 10 == 0 ? run__LeftFoot : run__RightFoot);
    Append("superRun", 1, superRun__RightFoot);
    Append("superRun", 10, superRun__LeftFoot);
    Append("dodgeLeft", 0, groundLeft);
    Append("dodgeRight", 0, groundRight);
    Append("dodgeLeft", 8, groundLeft);
    Append("dodgeRight", 8, groundRight);
    Append("landing", 1, landing);
    for (const char* clip : {"jump", "jump_salto", "jump2", "jump3"})
        Append(clip, 0, jump, Handler::Jump);
    // These four fall on frame 0 like the take-off sounds just above. When the take-off entry
    // holds the event, Add joins the ground sound to it and both play, so the take-off entries
    // have to come first to own the event.
    Append("jump", 0, groundLeft);
    Append("jump_salto", 0, groundRight);
    Append("jump2", 0, groundLeft);
    Append("jump3", 0, groundLeft);
    Append("roll", 1, roll);
    Append("roll", 0, groundRight);
    for (const char* clip : {"idlePaint", "idlepaint_VidozaOutFit1"}) {
        // Pointers keep this table light; Append copies the description for each of the two clips.
        const std::pair<int32_t, const AudioClipInfo*> spray[] = {
            {5, &idlePaintSpray},   {39, &idlePaintShake},  {114, &idlePaintSprayHigh}, {136, &idlePaintSprayHigh},
            {165, &idlePaintShake}, {207, &idlePaintSpray}, {271, &idlePaintSpray},     {304, &idlePaintSpray},
            {322, &idlePaintShake}, {518, &idlePaintSpray}};
        for (const auto& [frame, sound] : spray)
            Append(clip, frame, *sound, Handler::Paint);
    }
    Append("death_movingTrain", 13, deathMovingTrain);
    Append("death_lower", 8, deathBodyfall);
    Append("death_bounce", 11, deathBodyfall);
    Append("death_upper", 2, deathBodyfall);
    // Started before its first model: the authored list is registered already.
    if (Registered())
        for (size_t i = first; i < AudioClips.size(); ++i)
            Add(AudioClips[i]);
}

void RunnerAnimPlayer::InitializeHoverboardClips() {
    // This flag is separate from the one in Initialize, so the two tables can be added in either
    // order, each once.
    if (m_bound.boardClipsAdded) return;
    m_bound.boardClipsAdded = true;
    const size_t first = AudioClips.size();
    struct Entry {
        int32_t frame;
        const AudioClipInfo* sound;
    };
    // Two entries of h_jump6_nollie are on frame 2. The clip takes one event for that frame, so
    // the second sound joins the event of the first and both are heard.
    const std::pair<const char*, std::vector<Entry>> board[] = {
        {"h_landing", {{0, &h_kick}}},
        {"h_roll", {{0, &h_roll}, {4, &h_miniKick}}},
        {"h_jump", {{1, &h_kick}, {2, &h_long}}},
        {"h_jump2_kickflip", {{1, &h_kick}, {4, &h_long}, {21, &h_short}}},
        {"h_jump3_180", {{1, &h_kick}, {2, &h_short}, {8, &h_mid}}},
        {"h_jump4_360flip", {{1, &h_kick}, {2, &h_short}, {8, &h_short}, {13, &h_miniKick}, {19, &h_mid}}},
        {"h_jump5_Impossible", {{1, &h_kick}, {2, &h_mid}, {8, &h_short}, {11, &h_miniKick}, {22, &h_mid}}},
        {"h_jump6_nollie", {{1, &h_kick}, {2, &h_long}, {2, &h_short}, {21, &h_mid}}},
        {"h_jump7_heelflip", {{3, &h_kick}, {2, &h_mid}, {8, &h_short}, {13, &h_miniKick}, {18, &h_mid}}},
        {"h_jump8_pop shuvit", {{1, &h_kick}, {2, &h_short}, {4, &h_miniKick}, {10, &h_mid}}},
        {"h_jump9_fs360", {{2, &h_kick}, {3, &h_short}, {10, &h_short}, {20, &h_mid}}},
        {"h_jump10_heel360",
         {{0, &h_miniKick}, {4, &h_kick}, {5, &h_short}, {8, &h_mid}, {11, &h_short}, {14, &h_miniKick}, {20, &h_mid}}},
        {"h_jump11_fs salto", {{1, &h_kick}, {2, &h_long}, {8, &h_short}}},
        {"h_Grind1_land", {{1, &h_landingGrind}}},
        {"h_Grind2_land", {{1, &h_landingGrind}}},
        {"h_Grind3_land", {{1, &h_landingGrind}}},
    };
    for (const auto& [clip, entries] : board)
        for (const Entry& entry : entries)
            Append(clip, entry.frame, *entry.sound);
    // A board is mounted mid-run, after the authored list was registered: the new
    // entries are registered now, or they would never sound.
    if (Registered())
        for (size_t i = first; i < AudioClips.size(); ++i)
            Add(AudioClips[i]);
}

// The sneakers are checked at each take-off, so gaining or losing them changes the next jump
// without touching the events. Without a game the entry's own sound plays.
void RunnerAnimPlayer::PlayJumpSound(const KeyFrameAudio& info) {
    const VARNOK::Orvane::Game* game = m_bound.game.get();
    if (So* pool = So::Instance) pool->playSound(game && game->HasSuperSneakers() ? superJump : info.Audio, false);
}

// Events keep arriving while the sound is muted, so setting playPaintSound again takes effect from
// the next paint keyframe.
void RunnerAnimPlayer::PlayIdlePaintSound(const KeyFrameAudio& info) {
    if (So* pool = So::Instance; pool && playPaintSound) pool->playSound(info.Audio, false);
}
