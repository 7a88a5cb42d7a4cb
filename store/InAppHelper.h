#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

// The scene's purchase-success sound: when the component starts, its clip becomes
// the sound the purchase flow plays after a paid purchase.
class InAppHelper : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> purchaseSuccessSound;

    void Start() override { s_purchaseSuccessSound = purchaseSuccessSound; }

    // The clip of the last helper that started; none before.
    static const std::shared_ptr<engine::AudioClip>& PurchaseSuccessSound() { return s_purchaseSuccessSound; }
    static void ResetForTests() { s_purchaseSuccessSound.reset(); }

private:
    static inline std::shared_ptr<engine::AudioClip> s_purchaseSuccessSound;
};
