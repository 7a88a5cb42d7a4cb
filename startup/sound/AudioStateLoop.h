#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>

enum class AudioState : int32_t { Menu = 0, Ingame = 1, Jetpack = 2, JetpackStop = 3, Magnet = 4, MagnetStop = 5 };

// The music and the dedicated sources: the jetpack and coin-magnet loops of a run
// and the stings that duck the music while they play.
class AudioStateLoop : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> musicPlayer;
    float musicVolume = 0;
    float menuMusicVolume = 0.3f;
    float ingameMusicVolume = 0.3f;
    std::shared_ptr<engine::AudioClip> jetpackLoop, magnetLoop, mysteryBoxOpenSound, mysteryRewardShowSound,
        celebrationTapSound, unlockSound, reviveSound;
    float jetpackVolume = 0.4f, jetpackMinPitch = 0.8f, jetpackMaxPitch = 1.1f;
    float magnetVolume = 0.4f, magnetMinPitch = 0.8f, magnetMaxPitch = 1.1f;
    float mysteryVolume = 1, mysteryRewardVolume = 1, celebrationTapVolume = 1, unlockSoundVolume = 1;
    float reviveVolume = 1, revivePauseTime = 1, reviveFadeUpTime = 2;
    float fadeDownTime = 0.5f, pauseTime = 3, fadeUpTime = 4;
    engine::Ref<engine::AudioSource> jetpackSource, magnetSource, mysterySource, mysteryRewardSource,
        celebrationTapSource, reviveSource, unlockSource;
    bool hasPlayedIntro = false;

    void Awake() override;
    // The music and sound options as they stand when the component starts.
    void Start() override;
    void ChangeLoop(AudioState audioState);
    void PlayCelebrationOpenSound();
    void PlayRewardMysterySound();
    void PlayCelebrationTapSound();
    void PlayUnlockSound();
    void PlayReviveSound();
    void ForceStopMusic();
    void UpdateMusicPlayer();
    void PlayLoop(engine::AudioSource* source, float minPitch, float maxPitch);
    void PlayLoop(engine::AudioSource* source);
    void StopLoop(engine::AudioSource* source);
    // The run's pause changes; loops resume only while a run is being tracked.
    void OnPauseChange(bool paused);
    void OnSfxSettingChanged();
    // The current theme's music on the music player; it plays while music is on
    // and is paused otherwise.
    void OnMusicSettingsChanged();

private:
    engine::AudioSource* AddSource(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop);
    void ListenToGamePause();
    // A theme's music on the music player; none keeps the clip it has.
    void UseMusic(const std::shared_ptr<engine::AudioClip>& clip);
    void Sting(engine::AudioSource* source, float fadeUp, float pause);
    engine::Routine Duck(float fadeUp, float pause);

    bool _resumeJetpackOnUnpause = false;
    bool _resumeCoinMagnetOnUnpause = false;
    engine::Connection _sfxChanged;
    engine::Connection _musicChanged;
    // The game scene's run controller and theme manager come after this component:
    // their pause and theme changes are heard from the moment the controller wakes.
    engine::Connection _gameAwake;
    engine::Connection _pauseChanged;
    engine::Connection _themeChanged;
};
