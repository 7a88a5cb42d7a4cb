#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <cstddef>
#include <functional>
#include <memory>

// Per-frame calls for code that is no component: one persistent "StaticUpdater"
// object raises onUpdate every frame and onLateUpdate after all per-frame work, both
// with the unscaled frame time, so they go on while the time scale is 0. Any thread
// may subscribe and disconnect; the events are raised on the main thread, where
// instance() must first be reached.
namespace Tessal::Common::Utility {

// A one-argument event safe to subscribe to from any thread. Handlers added during a
// raise first run on the next one; one disconnected during a raise is not called
// afterwards. Each handler runs on its own: one that throws is logged and the later
// ones still run. Raising allocates nothing.
class UpdaterEvent {
public:
    using Handler = std::function<void(float)>;

    UpdaterEvent();
    ~UpdaterEvent();
    UpdaterEvent(const UpdaterEvent&) = delete;
    UpdaterEvent& operator=(const UpdaterEvent&) = delete;

    Connection Subscribe(Handler handler);
    bool HasSubscribers() const;
    size_t SubscriberCount() const;
    // Main thread.
    void Invoke(float deltaTime);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

class StaticUpdater : public engine::Behaviour {
public:
    // Made with its persistent object on first use. Main thread.
    static StaticUpdater* instance();

    UpdaterEvent onUpdate;
    UpdaterEvent onLateUpdate;

    void Update() override;
    void LateUpdate() override;

private:
    static inline engine::Ref<StaticUpdater> _instance;
};

} // namespace Tessal::Common::Utility
