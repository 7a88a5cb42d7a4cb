/*
 * Plays a positioned sound on request, if the runner is near enough at that moment. Start fetches
 * the source and character and subscribes to the effects setting; animation events then arrive by
 * name and lead to ProximityBasedPlay or Stop. The muted flag links the two paths, as the setting
 * handler stores it and each play reads it.
 */
#include "game/trackcontent/ProximityAudioPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/character/Character.h"
#include "storage/save/facades/Settings.h"

void ProximityAudioPlayer::Start() {
    m_playing.source = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (engine::AudioSource* source = m_playing.source.get()) {
        source->SetClip(_clipInfo.clip);
        source->SetRolloffMode(_clipInfo.rolloffMode);
    }
    m_playing.character = engine::Ref<Character>(Character::Instance());
    m_playing.sfxChanged = Info::Settings::onSfxSettingChanged.Subscribe([this] { OnSfxSettingChanged(); });
    // The subscription reports only later changes, so the current setting is applied once by hand;
    // this needs the source fetched above.
    OnSfxSettingChanged();
}

float ProximityAudioPlayer::RandomVolume() {
    return m_playing.random.Range(_clipInfo.minVolume, _clipInfo.maxVolume);
}

void ProximityAudioPlayer::OnSfxSettingChanged() {
    engine::AudioSource* source = m_playing.source.get();
    if (!source) return;
    m_playing.muted = !Info::Settings::optionSfx();
    source->SetVolume(m_playing.muted ? 0.0f : RandomVolume());
}

void ProximityAudioPlayer::ProximityBasedPlay() {
    engine::AudioSource* source = m_playing.source.get();
    const Character* character = m_playing.character.get();
    if (!source || !character) return;
    const engine::Transform* measured = transform();
    if (_useParentPosition && measured->parent()) measured = measured->parent();
    // Positive means ahead of the runner. Both limits are inclusive: with the defaults, 500 ahead
    // plays and 101 behind does not. Distance is tested only here, so a sound already playing is
    // not cut off.
    const float dz = measured->position().z - character->transform()->position().z;
    if (dz < _minZProximity || dz > _maxZProximity) return;
    source->SetPitch(m_playing.random.Range(_clipInfo.minPitch, _clipInfo.maxPitch));
    // While muted no volume is drawn, so the generator advances by the pitch alone.
    source->SetVolume(m_playing.muted ? 0.0f : RandomVolume());
    source->Play();
}

void ProximityAudioPlayer::Stop() {
    if (engine::AudioSource* source = m_playing.source.get()) source->Stop();
}

bool ProximityAudioPlayer::ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState&,
                                                 const engine::AnimationEvent&) {
    if (functionName == "ProximityBasedPlay") {
        ProximityBasedPlay();
        return true;
    }
    if (functionName == "Stop") {
        Stop();
        return true;
    }
    return false;
}
