#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "startup/sound/AudioDescriptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class So;

// One pooled source: an object of its own under the pool, named after its clip.
class Sound {
public:
    static constexpr const char* EMPTY_NAME = "empty";
    explicit Sound(So& manager);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool IsAvailable() const { return _isAvailable; }
    const std::string& name() const { return _name; }
    engine::AudioSource* audioSource() const { return _source.get(); }
    bool isLooping() const { return _loop; }
    // Order of the last start, to find the oldest.
    uint64_t startedAt() const { return _startedAt; }
    bool destroyAfterPlay = false;

    void SetLoop(bool loop);
    void Pause();
    void Rewind();
    // Pause, Rewind, then gone from the pool.
    void Stop();
    // Stops the source and frees the sound without leaving the pool.
    void Release();
    // Fades the source out over duration seconds, then does what Stop does. The
    // sound is not handed out again while it fades.
    engine::RoutineHandle fadeOutAndStop(float duration);
    bool isFading() const { return static_cast<bool>(_fade); }

private:
    friend class So;
    void Start(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioRolloffMode rolloff, float minVolume,
               float maxVolume, float minPitch, float maxPitch, const engine::Vector3& position, bool willLoop);
    engine::Routine Play(float wait);

    So* _manager;
    engine::Ref<engine::GameObject> _object;
    engine::Ref<engine::AudioSource> _source;
    bool _isAvailable = true;
    bool _loop = false;
    std::string _name = EMPTY_NAME;
    uint64_t _startedAt = 0;
    engine::RoutineHandle _routine;
    engine::RoutineHandle _fade;
};

// The pool of sound-effect sources. It starts with a few and grows to
// maxCapacity when every one is busy; beyond that the oldest one-shot is taken
// over. A sound is in the pool once.
class So : public engine::Behaviour {
public:
    static inline So* Instance = nullptr;
    int32_t initialCapacity = 5;
    int32_t maxCapacity = 50;

    void Awake() override;
    void OnDestroy() override;

    // Null without a clip or while sound effects are off.
    Sound* playSound(const AudioClipInfo& audioClip, bool willLoop);
    Sound* playSound(const AudioClipInfo& audioClipInfo, float hardVolume, float hardPitch, bool willLoop = false);
    Sound* playSound(const std::shared_ptr<engine::AudioClip>& audioClip, engine::AudioRolloffMode rolloff,
                     float volume, const engine::Vector3& position);
    Sound* playSound(const std::shared_ptr<engine::AudioClip>& audioClip, engine::AudioRolloffMode rolloff,
                     float minVolume, float maxVolume, float minPitch, float maxPitch, const engine::Vector3& position,
                     bool willLoop);
    // Plays the clip one frame later.
    engine::RoutineHandle beginPlaySound(const AudioClipInfo& audioClip);
    void removeSound(Sound* sound);
    void MuteAllSfx();
    const std::vector<std::unique_ptr<Sound>>& sounds() const { return _soundList; }

    // The background music: a sound of its own, outside the pool, so no effect
    // takes it over. Null while music is off. Switching music off pauses it and
    // on again resumes it; an application pause keeps its position.
    Sound* playBGMusic(const std::shared_ptr<engine::AudioClip>& audioClip, float volume, bool loop);
    Sound* bgSound() const { return _bgSound.get(); }
    void OnApplicationPause(bool paused) override;

private:
    friend class Sound;
    Sound* Choose(const std::string& clipName);
    engine::Routine BeginPlay(AudioClipInfo audioClip);
    void OnMusicSettingChanged();
    std::vector<std::unique_ptr<Sound>> _soundList;
    std::unique_ptr<Sound> _bgSound;
    bool _audioWasPlaying = false;
    float _audioTime = 0;
    engine::Connection _sfxChanged;
    engine::Connection _musicChanged;
    uint64_t _starts = 0;
};
