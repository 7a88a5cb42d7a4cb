#pragma once
#include "engine/scene/Object.h"
#include "game/hooks/RunAudio.h"
#include "startup/sound/AudioStateLoop.h"
#include "startup/sound/So.h"

#include <map>
#include <string>
#include <string_view>

// The run's sounds through the sound player: a named clip from the sound pool,
// and the music loops and the revive sting of the audio state loop. The clips are
// those added here under their clip's name; a name without a clip, a run without
// a pool or without a loop plays nothing. Installed in RunAudio at start-up.
class RunSoundPlayer : public IRunAudio {
public:
    // The loop may be none; it is followed while it lives.
    explicit RunSoundPlayer(AudioStateLoop* loop = nullptr) : m_loop(loop) {}

    void SetLoop(AudioStateLoop* loop) { m_loop = engine::Ref<AudioStateLoop>(loop); }
    // Keyed by the clip's name; a later clip of that name replaces the earlier one.
    void AddClip(const AudioClipInfo& clip);

    void PlaySound(std::string_view clip) override;
    void ChangeLoop(AudioState state) override;
    void PlayReviveSound() override;

private:
    engine::Ref<AudioStateLoop> m_loop;
    std::map<std::string, AudioClipInfo, std::less<>> m_clips;
};
