#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"

// The scene's purchase-success sound: when the component starts, its clip (none
// included) becomes the purchase flow's sound, replacing the one it held.
class InAppHelper : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> purchaseSuccessSound;

    void Start() override;

protected:
    ENGINE_REFERENCES(InAppHelper, purchaseSuccessSound);
};
