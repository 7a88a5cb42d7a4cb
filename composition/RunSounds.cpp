/*
 * Keeps one sound player for the whole process, in a function-local static beside a reference to
 * the engine object that carries its sound pool and music loop. The first request builds the
 * object and fills the player with named clips, and NameInScene writes the same names into the run
 * controller and the power-ups, so the name is the only link between a sound's user and its clip.
 * The theme music at the end keeps no state of its own and asks the theme manager on each call.
 */
#include "composition/RunSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "game/powerups/CoinMagnet.h"
#include "game/powerups/DoubleCoins.h"
#include "game/powerups/DoubleJump.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"
#include "startup/sound/AudioStateLoop.h"
#include "startup/sound/RunSoundPlayer.h"
#include "startup/sound/So.h"
#include "track/themes/ThemeManager.h"

#include <memory>

namespace {

// These names are used twice, as keys in kClips and as the values NameInScene hands out, so both
// sides change together.
constexpr const char* kDie = "death";
constexpr const char* kBoardStart = "hoverboard_start";
constexpr const char* kBoardCrash = "hoverboard_crash";
constexpr const char* kBoardRunOut = "hoverboard_down";
constexpr const char* kPowerupRunOut = "powerup_down";

// Clips of the run, by name and length in seconds.
struct ClipRow {
    const char* name;
    float seconds;
};
constexpr ClipRow kClips[] = {
    {kDie, 1.2f}, {kBoardStart, 0.6f}, {kBoardCrash, 0.8f}, {kBoardRunOut, 0.5f}, {kPowerupRunOut, 0.5f},
};

// The clip is sized in samples, with the fraction cut off: 0.5 seconds at 44100 gives 22050.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    constexpr int32_t kRate = 44100;
    return std::make_shared<engine::AudioClip>(name, static_cast<int32_t>(seconds * kRate), kRate);
}

struct State {
    engine::Ref<engine::GameObject> object;
    std::unique_ptr<RunSoundPlayer> player;
};

State& S() {
    static State state;
    return state;
}

// A power-up missing from the object is skipped. Hoverboard does not go through here because it
// has a run-out clip of its own and two more sounds.
template <class Modifier>
void NameRunOut(engine::GameObject& powerups) {
    if (Modifier* modifier = powerups.GetComponent<Modifier>()) modifier->powerDownSound = kPowerupRunOut;
}

constexpr int32_t kRunSoundSources = 16;

} // namespace

RunSoundPlayer* RunSounds::Player() {
    State& s = S();
    // Both halves must hold. If the object reference no longer resolves, the object and the player
    // are built again and the old player is freed by the assignment below, so callers should ask
    // again rather than keep the pointer.
    if (s.player && s.object) return s.player.get();
    engine::GameObject* object = engine::GameObject::Create("SoundPlayer");
    engine::DontDestroyOnLoad(object);
    // Woken once its clips are set: the loop makes its sources from them as it wakes.
    object->SetActive(false);
    // As many sources as a busy run plays at once: a run's sounds start without making one.
    object->AddComponent<So>()->initialCapacity = kRunSoundSources;
    auto* loop = object->AddComponent<AudioStateLoop>();
    loop->jetpackLoop = Clip("jetpack_loop", 4.0f);
    loop->magnetLoop = Clip("magnet_loop", 4.0f);
    loop->reviveSound = Clip("revive", 1.5f);
    object->SetActive(true);
    s.player = std::make_unique<RunSoundPlayer>(loop);
    // A name set in NameInScene needs a row in this table, or this player holds no clip for it.
    for (const ClipRow& row : kClips) {
        AudioClipInfo info;
        info.Clip = Clip(row.name, row.seconds);
        s.player->AddClip(info);
    }
    s.object = engine::Ref<engine::GameObject>(object);
    return s.player.get();
}

// Creates nothing: the result is null before the first Player() call and after DestroyPlayer().
RunSoundPlayer* RunSounds::ExistingPlayer() {
    return S().player.get();
}

// Pointers returned earlier are invalid after this. Clearing both members makes the next Player()
// call build from the start, and a second call in a row finds nothing to destroy.
void RunSounds::DestroyPlayer() {
    State& s = S();
    if (engine::GameObject* object = s.object.get()) engine::DestroyImmediate(object);
    s.object = {};
    s.player.reset();
}

void RunSounds::NameInScene(VARNOK::Orvane::Game& game, engine::GameObject& powerups) {
    game.DieSound = kDie;
    if (Hoverboard* board = powerups.GetComponent<Hoverboard>()) {
        board->StartSound = kBoardStart;
        board->CrashSound = kBoardCrash;
        board->powerDownSound = kBoardRunOut;
    }
    NameRunOut<CoinMagnet>(powerups);
    NameRunOut<SuperSneakers>(powerups);
    NameRunOut<DoubleJump>(powerups);
    NameRunOut<DoubleCoins>(powerups);
    NameRunOut<DoubleScoreMultiplier>(powerups);
    NameRunOut<PlusMultiplier>(powerups);
}

// Null when there is no manager, no current theme, or no music set on the theme.
std::shared_ptr<engine::AudioClip> ThemeManagerMusic::CurrentMusic() {
    ThemeManager* manager = ThemeManager::Instance();
    Theme* theme = manager ? manager->GetTheme() : nullptr;
    return theme ? theme->_gameMusic : nullptr;
}

engine::Connection
ThemeManagerMusic::SubscribeThemeChanged(std::function<void(const std::shared_ptr<engine::AudioClip>&)> handler) {
    ThemeManager* manager = ThemeManager::Instance();
    // The manager is looked up once, at this moment. A caller given the empty connection has to
    // subscribe again after a manager exists.
    if (manager == nullptr) return {};
    return manager->ThemeChanged.Subscribe([handler = std::move(handler)](Theme* theme) {
        // A change to no theme is dropped, while a theme without music still reaches the handler,
        // with a null clip.
        if (theme) handler(theme->_gameMusic);
    });
}
