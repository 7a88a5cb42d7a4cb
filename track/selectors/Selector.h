#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"

#include <vector>

// A spot in a chunk template that holds alternatives. Every time its chunk is built
// the route builder asks it to choose which alternatives to switch on; the chosen
// objects are appended to the caller's list and the caller switches them on. Its
// direct children are switched off when it is created and whenever it is disabled
// (its chunk going back to the pool). The base chooses nothing; after choosing, every
// selector raises PerformingSelection, through which placeholder lifecycles spawn
// their content and hand its own selectors on to be visited next. Main thread only.
class Selector : public engine::Behaviour {
public:
    // The nested selectors to visit after this one; handlers may append.
    Event<std::vector<Selector*>&> PerformingSelection;

    Selector() = default;
    // An engine copy is a fresh selector: not initialised, no handlers.
    Selector(const Selector& other) : engine::Behaviour(other) {}

    bool Initialized() const { return _initialized; }
    void InitializeCheck() {
        if (!_initialized) Initialize();
    }
    // The class's own choice, then PerformingSelection (also when nothing was chosen).
    void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit, std::vector<Selector*>& subSelectors);

    void Awake() override { InitializeCheck(); }
    void OnDisable() override { SwitchOffChildren(); }

protected:
    virtual void Initialize();
    virtual void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit);
    void SwitchOffChildren();

    bool _initialized = false;
    engine::Ref<engine::Transform> _transform;
};
