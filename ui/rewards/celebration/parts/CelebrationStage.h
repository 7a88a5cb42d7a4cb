#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <cstdint>

// What the celebration popup's parts share of the popup: the popup as the runner of
// their routines (they stop with it) and as their host, and what it made at its
// set-up: its panel, the coin box, the hint and the flash over the overlay camera,
// and the sound loop. Main thread only.
class AudioStateLoop;
class CoinBoxSizer;

// What the parts ask of the popup itself.
class CelebrationHost {
public:
    // The hint under the box: its text by key (none keeps the text) at the alpha.
    virtual void SetHint(const char* key, float alpha) = 0;
    // A reward was revealed and continued: the next box comes, or the celebration ends.
    virtual void RevealFinished() = 0;

protected:
    ~CelebrationHost() = default;
};

class CelebrationStage {
public:
    CelebrationStage(engine::Behaviour& popup, CelebrationHost& host) : popup(popup), host(host) {}
    CelebrationStage(const CelebrationStage&) = delete;
    CelebrationStage& operator=(const CelebrationStage&) = delete;

    engine::RoutineHandle Start(engine::Routine routine);
    // The overlay camera the labels and hints hang under; the popup without one.
    engine::Transform* OverlayParent() const;
    // The depth just above the popup's panel, where its overlays go.
    int32_t DepthAbove() const;
    static void SetButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button, bool enabled);
    static bool IsButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button);

    engine::Behaviour& popup;
    CelebrationHost& host;
    engine::Ref<engine::ui::Panel> rootPanel;
    engine::Ref<AudioStateLoop> audioStateLoop;
    engine::Ref<engine::GameObject> coinbox;
    engine::Ref<engine::ui::Label> coinboxLabel;
    engine::Ref<CoinBoxSizer> coinboxSizer;
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::ui::Label> hintLabel;
    engine::Ref<engine::GameObject> flash;
    engine::Ref<engine::ui::Sprite> flashSprite;
};
