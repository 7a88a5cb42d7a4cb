#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/loop/Event.h"
#include "foundation/HookSlot.h"

#include <functional>
#include <memory>

// What the music loop asks of the track's themes: the current theme's music, and to
// hear each theme change with the new theme's music. Installed by the composition
// over the theme manager; while nothing is installed the music player keeps its clip.
class IThemeMusic {
public:
    virtual ~IThemeMusic() = default;
    // None without a theme manager, a theme or music of that theme.
    virtual std::shared_ptr<engine::AudioClip> CurrentMusic() = 0;
    // An empty connection while there is no theme manager.
    virtual engine::Connection
    SubscribeThemeChanged(std::function<void(const std::shared_ptr<engine::AudioClip>&)> handler) = 0;
};

using ThemeMusic = HookSlot<IThemeMusic>;
