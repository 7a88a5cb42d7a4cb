/*
 * Looks up run sounds by name for the effect pool and forwards music states to the loop component,
 * dropping requests whose target is absent.
 */
#include "startup/sound/RunSoundPlayer.h"

void RunSoundPlayer::AddClip(const AudioClipInfo& clip) {
    if (clip.Clip) m_clips[clip.Clip->name()] = clip;
}

void RunSoundPlayer::PlaySound(std::string_view clip) {
    if (clip.empty() || !So::Instance) return;
    // The map's transparent comparison finds a string_view without building a std::string.
    const auto found = m_clips.find(clip);
    if (found != m_clips.end()) So::Instance->playSound(found->second, false);
}

void RunSoundPlayer::ChangeLoop(AudioState state) {
    // The run's states share the loop's numbering.
    if (AudioStateLoop* loop = m_loop.get()) loop->ChangeLoop(static_cast<::AudioState>(static_cast<int32_t>(state)));
}

void RunSoundPlayer::PlayReviveSound() {
    if (AudioStateLoop* loop = m_loop.get()) loop->PlayReviveSound();
}
