#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// A marker of the scene that the menu buttons live in: the one registered when it is
// created, else the first found in the scene (registered then). Destroying the
// registered one clears the registration, so a later scene's centre is found anew.
class MessageCenter : public engine::Behaviour {
public:
    MessageCenter() = default;
    MessageCenter(const MessageCenter&) = default;

    // None, logged, when the scene has none.
    static MessageCenter* instance();
    static bool IsInstanced() { return static_cast<bool>(_instance); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<MessageCenter> _instance;
};
