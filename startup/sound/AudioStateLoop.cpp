/*
 * Drives the music volume and the looping effects of a run from state changes, pause changes and
 * the saved options. Awake creates the effect sources on this object and then subscribes; Start
 * applies the options once. musicVolume is the shared state: Awake, ChangeLoop and Duck write it
 * and UpdateMusicPlayer copies it to the player, so a write is not heard until that call. Sources
 * are held as Refs and tested for null before use.
 */
#include "startup/sound/AudioStateLoop.h"

#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "game/run/Game.h"
#include "progression/missions/MissionsManager.h"
#include "startup/hooks/ThemeMusic.h"
#include "storage/save/facades/Settings.h"

using Info::Settings;
using VARNOK::Orvane::Game;

#include <algorithm>

engine::AudioSource* AudioStateLoop::AddSource(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                               bool loop) {
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(loop);
    // Keeps a source made during Awake silent until PlayLoop or Sting starts it.
    source->SetPlayOnAwake(false);
    return source;
}

void AudioStateLoop::Awake() {
    jetpackSource = AddSource(jetpackLoop, jetpackVolume, true);
    magnetSource = AddSource(magnetLoop, magnetVolume, true);
    mysterySource = AddSource(mysteryBoxOpenSound, mysteryVolume, false);
    celebrationTapSource = AddSource(celebrationTapSound, celebrationTapVolume, false);
    mysteryRewardSource = AddSource(mysteryRewardShowSound, mysteryRewardVolume, false);
    unlockSource = AddSource(unlockSound, unlockSoundVolume, false);
    reviveSource = AddSource(reviveSound, reviveVolume, false);
    musicVolume = ingameMusicVolume;
    UpdateMusicPlayer();
    ListenToGamePause();
    _musicChanged = Settings::onMusicSettingsChanged.Subscribe([this] { OnMusicSettingsChanged(); });
    _sfxChanged = Settings::onSfxSettingChanged.Subscribe([this] { OnSfxSettingChanged(); });
}

void AudioStateLoop::Start() {
    OnMusicSettingsChanged();
    OnSfxSettingChanged();
}

// The lambda runs at once if a game exists and again on every OnGameAwake, so a new controller and
// theme manager are subscribed to in their turn. Assigning the connection members overwrites those
// kept for the previous game.
void AudioStateLoop::ListenToGamePause() {
    auto listen = [this] {
        if (Game* game = Game::Instance())
            _pauseChanged = game->OnPauseChange.Subscribe([this](bool paused) { OnPauseChange(paused); });
        // The theme manager belongs to the game scene too.
        if (IThemeMusic* themes = ThemeMusic::instance())
            _themeChanged = themes->SubscribeThemeChanged(
                [this](const std::shared_ptr<engine::AudioClip>& music) { UseMusic(music); });
    };
    if (Game::IsInstantiated()) listen();
    _gameAwake = Game::OnGameAwake.Subscribe(listen);
}

void AudioStateLoop::UseMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* music = musicPlayer.get();
    // The same clip returns early, so a repeated theme or option event does not interrupt the
    // track.
    if (music == nullptr || clip == nullptr || music->clip() == clip) return;
    // A new clip stops the source: music that was playing goes on with the new track.
    const bool playing = music->isPlaying();
    music->SetClip(clip);
    if (playing) music->Play();
}

void AudioStateLoop::OnMusicSettingsChanged() {
    engine::AudioSource* music = musicPlayer.get();
    if (music == nullptr) return;
    // The theme's clip goes in before Play, so switching music on starts the current theme and not
    // the clip set earlier.
    if (IThemeMusic* themes = ThemeMusic::instance()) UseMusic(themes->CurrentMusic());
    if (Settings::optionMusic())
        music->Play();
    else
        music->Pause();
}

// Only the two loops are adjusted, and by volume, so a loop in progress falls silent and is heard
// again without a restart. The one-shot stings need nothing here, because Sting tests the option
// before it plays.
void AudioStateLoop::OnSfxSettingChanged() {
    bool on = Settings::optionSfx();
    if (engine::AudioSource* s = jetpackSource.get()) s->SetVolume(on ? jetpackVolume : 0);
    if (engine::AudioSource* s = magnetSource.get()) s->SetVolume(on ? magnetVolume : 0);
}

void AudioStateLoop::UpdateMusicPlayer() {
    if (engine::AudioSource* music = musicPlayer.get()) music->SetVolume(musicVolume);
}

void AudioStateLoop::ChangeLoop(AudioState audioState) {
    switch (audioState) {
    case AudioState::Menu:
        // Until the first Ingame state has set hasPlayedIntro, Menu leaves the volume as it is.
        if (!hasPlayedIntro) return;
        musicVolume = menuMusicVolume;
        UpdateMusicPlayer();
        break;
    case AudioState::Ingame:
        // The first Ingame only sets the flag and lets the music run on; later ones start the
        // track again from sample 0.
        if (hasPlayedIntro) {
            if (engine::AudioSource* music = musicPlayer.get()) {
                music->SetTimeSamples(0);
                music->Play();
            }
        } else {
            hasPlayedIntro = true;
        }
        musicVolume = ingameMusicVolume;
        UpdateMusicPlayer();
        break;
    case AudioState::Jetpack:
        PlayLoop(jetpackSource.get(), jetpackMinPitch, jetpackMaxPitch);
        break;
    case AudioState::JetpackStop:
        StopLoop(jetpackSource.get());
        break;
    case AudioState::Magnet:
        PlayLoop(magnetSource.get(), magnetMinPitch, magnetMaxPitch);
        break;
    case AudioState::MagnetStop:
        StopLoop(magnetSource.get());
        break;
    }
}

void AudioStateLoop::PlayLoop(engine::AudioSource* source, float minPitch, float maxPitch) {
    if (source == nullptr) return;
    source->SetPitch(engine::Random::Range(minPitch, maxPitch));
    source->Play();
}

void AudioStateLoop::PlayLoop(engine::AudioSource* source) {
    PlayLoop(source, 0.8f, 1.1f);
}

void AudioStateLoop::StopLoop(engine::AudioSource* source) {
    if (source != nullptr) source->Stop();
}

void AudioStateLoop::OnPauseChange(bool paused) {
    engine::AudioSource* jetpack = jetpackSource.get();
    engine::AudioSource* magnet = magnetSource.get();
    if (paused) {
        // Only a loop that is playing at the moment of the pause is marked, so one stopped earlier
        // stays stopped on unpause.
        if (jetpack && jetpack->isPlaying()) jetpack->Pause(), _resumeJetpackOnUnpause = true;
        if (magnet && magnet->isPlaying()) magnet->Pause(), _resumeCoinMagnetOnUnpause = true;
        return;
    }
    if (MissionsManager::Instance().inRun()) {
        if (jetpack && _resumeJetpackOnUnpause) jetpack->UnPause();
        if (magnet && _resumeCoinMagnetOnUnpause) magnet->UnPause();
    }
    // Cleared even when no run is tracked, so a mark from this pause cannot resume a loop after a
    // later one.
    _resumeJetpackOnUnpause = false;
    _resumeCoinMagnetOnUnpause = false;
}

void AudioStateLoop::Sting(engine::AudioSource* source, float fadeUp, float pause) {
    // With effects off the ducking is skipped along with the sound, so the music keeps its volume.
    if (!Settings::optionSfx() || source == nullptr) return;
    source->Play();
    StartCoroutine(Duck(fadeUp, pause));
}

void AudioStateLoop::PlayCelebrationOpenSound() {
    Sting(mysterySource.get(), fadeUpTime, pauseTime);
}
void AudioStateLoop::PlayRewardMysterySound() {
    Sting(mysteryRewardSource.get(), fadeUpTime, pauseTime);
}
void AudioStateLoop::PlayCelebrationTapSound() {
    Sting(celebrationTapSource.get(), fadeUpTime, pauseTime);
}
void AudioStateLoop::PlayUnlockSound() {
    Sting(unlockSource.get(), fadeUpTime, pauseTime);
}
void AudioStateLoop::PlayReviveSound() {
    Sting(reviveSource.get(), reviveFadeUpTime, revivePauseTime);
}

void AudioStateLoop::ForceStopMusic() {
    if (engine::AudioSource* music = musicPlayer.get()) music->Pause();
}

// Goes down from the current volume to 0 over fadeDownTime, holds silence for pause seconds, then
// rises over fadeUp seconds to menuMusicVolume, whatever the volume was before. With the defaults
// of 0.3 and 4 seconds, the volume one second into the rise is 0.075.
engine::Routine AudioStateLoop::Duck(float fadeUp, float pause) {
    const float start = musicVolume;
    for (float progress = 0; progress < 1; progress += engine::Time::deltaTime() / fadeDownTime) {
        musicVolume = start + (0 - start) * progress;
        UpdateMusicPlayer();
        co_yield engine::NextFrame{};
    }
    // The loop ends without applying progress 1, so the exact end value is written here. With
    // fadeDownTime 0.5 and frames of 0.2 seconds, progress runs 0, 0.4, 0.8 and then leaves at
    // 1.2, with a fifth of the volume still on.
    musicVolume = 0;
    UpdateMusicPlayer();
    co_yield engine::WaitForSeconds{pause};
    for (float progress = 0; progress < 1; progress += engine::Time::deltaTime() / fadeUp) {
        musicVolume = menuMusicVolume * progress;
        UpdateMusicPlayer();
        co_yield engine::NextFrame{};
    }
    musicVolume = menuMusicVolume;
    UpdateMusicPlayer();
}
