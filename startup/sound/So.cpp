/*
 * Plays sound effects from a reusable pool of child audio sources, and background music on one
 * source outside it. An effect request passes through the playSound overloads to Choose, which
 * picks or makes a Sound, and Sound::Start sets it up and gives a one-shot a timer that frees it.
 * The pool owns its sounds through unique_ptr, and they point back at it for coroutines and
 * removal. Stop destroys the Sound while Release keeps it for reuse, so a caller must not touch a
 * Sound after Stop.
 */
#include "startup/sound/So.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "game/hooks/DeveloperSwitches.h"
#include "startup/sound/AudioSourceExtensions.h"
#include "storage/save/facades/Settings.h"

using Info::Settings;

#include <algorithm>

namespace {
// Room for a clip's name in the sound and on its object, so that starting a sound of
// another clip takes nothing from the heap.
constexpr size_t kClipNameRoom = 64;
} // namespace

Sound::Sound(So& manager) : _manager(&manager) {
    engine::GameObject* object = engine::GameObject::Create(std::string(kClipNameRoom, ' '));
    object->SetName(EMPTY_NAME);
    object->transform()->SetParent(manager.transform(), false);
    _object = object;
    _source = object->AddComponent<engine::AudioSource>();
    _name.reserve(kClipNameRoom);
}

Sound::~Sound() {
    // The manager pointer is null while OnDestroy clears the pool, and the coroutine handles are
    // then left alone.
    if (_routine && _manager) _manager->StopCoroutine(_routine);
    if (_fade && _manager) _manager->StopCoroutine(_fade);
    if (engine::GameObject* object = _object.get()) engine::Destroy(object);
}

void Sound::SetLoop(bool loop) {
    _loop = loop;
    if (engine::AudioSource* source = _source.get()) source->SetLoop(loop);
}

void Sound::Pause() {
    if (engine::AudioSource* source = _source.get()) source->Stop();
}

void Sound::Rewind() {
    if (engine::AudioSource* source = _source.get()) source->SetTimeSamples(0);
}

void Sound::Stop() {
    Pause();
    Rewind();
    _manager->removeSound(this); // destroys this sound
}

// The name and clip stay, so Choose can hand this sound to the same clip again without a rename.
void Sound::Release() {
    if (_routine) _manager->StopCoroutine(_routine);
    if (_fade) _manager->StopCoroutine(_fade);
    _routine = {};
    _fade = {};
    Pause();
    _isAvailable = true;
}

void Sound::Start(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioRolloffMode rolloff, float minVolume,
                  float maxVolume, float minPitch, float maxPitch, const engine::Vector3& position, bool willLoop) {
    engine::AudioSource* source = _source.get();
    if (source == nullptr || _object.get() == nullptr) return;
    // A timer or fade left from the previous use would otherwise act on the new clip partway
    // through.
    if (_routine) _manager->StopCoroutine(_routine);
    if (_fade) _manager->StopCoroutine(_fade);
    _fade = {};
    // The clip is compared as well as the name, since two different clips can carry the same name.
    if (_name != clip->name() || source->clip() != clip) {
        _name = clip->name();
        _object->SetName(_name);
        source->SetClip(clip);
    }
    _object->transform()->SetPosition(position);
    source->SetRolloffMode(rolloff);
    source->SetVolume(engine::Random::Range(minVolume, maxVolume));
    source->SetPitch(engine::Random::Range(minPitch, maxPitch));
    SetLoop(willLoop);
    _isAvailable = false;
    // The numbers rise with each start, so the smallest among the one-shots marks the one Choose
    // cuts.
    _startedAt = ++_manager->_starts;
    source->Stop();
    source->Play();
    // A loop gets no timer and stays busy until it is released or removed. A one-shot of 2 seconds
    // is held for 2.1 seconds.
    _routine = willLoop ? engine::RoutineHandle{} : _manager->StartCoroutine(Play(clip->length() + 0.1f));
}

engine::RoutineHandle Sound::fadeOutAndStop(float duration) {
    if (_manager == nullptr) return {};
    // The one-shot's end would free the sound mid-fade for another clip.
    if (_routine) _manager->StopCoroutine(_routine);
    _routine = {};
    if (_fade) _manager->StopCoroutine(_fade);
    _isAvailable = false;
    // A silent source or a zero duration ends the fade inside the start: this
    // sound is then gone before the handle comes back.
    auto ended = std::make_shared<bool>(false);
    engine::RoutineHandle fade =
        _manager->StartCoroutine(AudioSourceExtensions::fadeOut(_source, duration, [this, ended] {
            *ended = true;
            // Cleared first, so that the destructor run by Stop does not try to stop the coroutine
            // this callback runs in.
            _fade = {};
            Stop(); // destroys this sound
        }));
    // The flag is a shared local and not a member because it must outlive this sound; once it is
    // set, no member may be read or written.
    if (*ended) return {};
    _fade = fade;
    return fade;
}

engine::Routine Sound::Play(float wait) {
    co_yield engine::WaitForSeconds{wait};
    if (engine::AudioSource* source = _source.get()) source->Stop();
    // Dropped before a possible removeSound, so the destructor does not stop the coroutine that is
    // still running.
    _routine = {};
    if (destroyAfterPlay) {
        _manager->removeSound(this);
        // The removal has destroyed this sound, so the write to _isAvailable below must not be
        // reached.
        co_return;
    }
    _isAvailable = true;
}

void So::Awake() {
    // A demo video is recorded with its effects and without music, whatever the player chose.
    if (DeveloperSwitches::DemoVideoModeEnabled()) {
        Settings::SetOptionSfx(true);
        Settings::SetOptionMusic(false);
    }
    // A second pool destroys itself before it makes sounds or subscribes, and the first stays the
    // Instance.
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
    for (int32_t i = 0; i < initialCapacity; ++i)
        _soundList.push_back(std::make_unique<Sound>(*this));
    _sfxChanged = Settings::onSfxSettingChanged.Subscribe([this] {
        if (!Settings::optionSfx()) MuteAllSfx();
    });
    _musicChanged = Settings::onMusicSettingsChanged.Subscribe([this] { OnMusicSettingChanged(); });
}

void So::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // Without this, the destructors would call StopCoroutine on a manager that is being torn down.
    for (auto& sound : _soundList)
        sound->_manager = nullptr;
    _soundList.clear();
    if (_bgSound) _bgSound->_manager = nullptr;
    _bgSound.reset();
}

Sound* So::playSound(const AudioClipInfo& audioClip, bool willLoop) {
    return playSound(audioClip.Clip, audioClip.Rollof, audioClip.minVolume, audioClip.maxVolume, audioClip.minPitch,
                     audioClip.maxPitch, transform()->position(), willLoop);
}

Sound* So::playSound(const AudioClipInfo& audioClipInfo, float hardVolume, float hardPitch, bool willLoop) {
    // One value passed as both ends leaves the random draw no spread.
    return playSound(audioClipInfo.Clip, audioClipInfo.Rollof, hardVolume, hardVolume, hardPitch, hardPitch,
                     transform()->position(), willLoop);
}

Sound* So::playSound(const std::shared_ptr<engine::AudioClip>& audioClip, engine::AudioRolloffMode rolloff,
                     float volume, const engine::Vector3& position) {
    return playSound(audioClip, rolloff, volume, volume, 1, 1, position, false);
}

// Among the free sounds, one already named after the clip comes first, then the first unused one,
// then the last free one. With none free the pool grows, and at maxCapacity a one-shot is cut; if
// only loops are there, the result is null. A pointer from an earlier playSound may therefore come
// to stand for a sound that plays another clip.
Sound* So::Choose(const std::string& clipName) {
    Sound* firstEmpty = nullptr;
    Sound* lastAvailable = nullptr;
    for (const auto& sound : _soundList) {
        if (!sound->IsAvailable()) continue;
        if (sound->name() == clipName) return sound.get();
        if (!firstEmpty && sound->name() == Sound::EMPTY_NAME) firstEmpty = sound.get();
        lastAvailable = sound.get();
    }
    if (firstEmpty) return firstEmpty;
    if (lastAvailable) return lastAvailable;
    if (static_cast<int32_t>(_soundList.size()) < maxCapacity) {
        _soundList.push_back(std::make_unique<Sound>(*this));
        return _soundList.back().get();
    }
    // Full: cut the one-shot that has played longest; loops are left alone.
    Sound* oldest = nullptr;
    for (const auto& sound : _soundList)
        if (!sound->isLooping() && (!oldest || sound->startedAt() < oldest->startedAt())) oldest = sound.get();
    if (oldest) oldest->Release();
    return oldest;
}

Sound* So::playSound(const std::shared_ptr<engine::AudioClip>& audioClip, engine::AudioRolloffMode rolloff,
                     float minVolume, float maxVolume, float minPitch, float maxPitch, const engine::Vector3& position,
                     bool willLoop) {
    if (!audioClip || !Settings::optionSfx()) return nullptr;
    Sound* sound = Choose(audioClip->name());
    if (sound) sound->Start(audioClip, rolloff, minVolume, maxVolume, minPitch, maxPitch, position, willLoop);
    return sound;
}

engine::RoutineHandle So::beginPlaySound(const AudioClipInfo& audioClip) {
    return StartCoroutine(BeginPlay(audioClip));
}

// The description is taken by value because the coroutine outlives the call, and a reference could
// dangle by the next frame. The effects option is tested when the clip plays, not when it is
// requested.
engine::Routine So::BeginPlay(AudioClipInfo audioClip) {
    co_yield engine::NextFrame{};
    playSound(audioClip, false);
}

// Sets up the source directly and not through Sound::Start, so no timer ends the track and its
// volume is not drawn from a range.
Sound* So::playBGMusic(const std::shared_ptr<engine::AudioClip>& audioClip, float volume, bool loop) {
    if (!audioClip || !Settings::optionMusic()) return nullptr;
    if (!_bgSound) _bgSound = std::make_unique<Sound>(*this);
    engine::AudioSource* source = _bgSound->audioSource();
    if (source == nullptr) return nullptr;
    bool same = source->clip() == audioClip;
    if (!same) {
        _bgSound->_name = audioClip->name();
        _bgSound->_object->SetName(_bgSound->_name);
        source->SetClip(audioClip);
    }
    source->SetVolume(volume);
    _bgSound->SetLoop(loop);
    _bgSound->_isAvailable = false;
    // The same track asked for again goes on where it is.
    if (!same || !source->isPlaying()) source->Play();
    return _bgSound.get();
}

// Only a paused source is resumed, so switching music on does not start a track that was stopped.
void So::OnMusicSettingChanged() {
    engine::AudioSource* source = _bgSound ? _bgSound->audioSource() : nullptr;
    if (source == nullptr) return;
    if (!Settings::optionMusic())
        source->Pause();
    else if (source->isPaused())
        source->UnPause();
}

void So::OnApplicationPause(bool paused) {
    engine::AudioSource* source = _bgSound ? _bgSound->audioSource() : nullptr;
    if (source == nullptr) return;
    if (paused) {
        // Only music that was playing comes back: a track the player switched off stays off.
        _audioWasPlaying = source->isPlaying();
        _audioTime = source->time();
        return;
    }
    if (!_audioWasPlaying) return;
    // Cleared so that a second resume without a pause in between does nothing.
    _audioWasPlaying = false;
    const std::shared_ptr<engine::AudioClip>& clip = source->clip();
    // Seconds become samples: 2.5 seconds at 44100 Hz give 110250.
    if (clip) source->SetTimeSamples(static_cast<int32_t>(_audioTime * static_cast<float>(clip->frequency())));
    source->Play();
}

// Erasing destroys the Sound and shifts the vector, so this must not be called while _soundList is
// being iterated. A pointer that is not found is ignored.
void So::removeSound(Sound* sound) {
    if (_bgSound && _bgSound.get() == sound) {
        _bgSound.reset();
        return;
    }
    auto it = std::find_if(_soundList.begin(), _soundList.end(), [&](const auto& s) { return s.get() == sound; });
    if (it != _soundList.end()) _soundList.erase(it);
}

// Uses Release because Stop would erase from the list during the loop. Looping effects are cut
// too, while the background music is outside the list and plays on.
void So::MuteAllSfx() {
    for (const auto& sound : _soundList)
        sound->Release();
}
