/*
 * Plays a clip on the first idle audio source of one shared object, adding a source when all are
 * busy, so there are only as many sources as sounds have overlapped.
 */
#include "ui/framework/sound/UISound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "storage/save/hooks/SaveUI.h"

#include <vector>

namespace UI {

namespace {
constexpr float kInaudible = 0.01f;
}

engine::AudioSource* UISound::Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch) {
    if (!clip) return nullptr;
    const float heard = volume * SaveUI::soundVolume();
    // A volume of 0.5 at a setting of 0.02 gives 0.01 and stays silent, before any object or
    // source is made.
    if (heard <= kInaudible) return nullptr;
    engine::GameObject* player = engine::GameObject::Find(kObjectName);
    if (!player) {
        player = engine::GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(player);
    }
    // A source that is free, else a new one: sounds may overlap.
    engine::AudioSource* source = nullptr;
    for (engine::AudioSource* candidate : player->GetComponents<engine::AudioSource>())
        if (!candidate->isPlaying()) {
            source = candidate;
            break;
        }
    if (!source) source = player->AddComponent<engine::AudioSource>();
    // A reused source still has its last sound's settings, so each one is set again before Play.
    source->SetSpatialBlend(0.0f);
    source->SetLoop(false);
    source->SetClip(clip);
    source->SetVolume(heard);
    source->SetPitch(pitch);
    source->Play();
    return source;
}

} // namespace UI
