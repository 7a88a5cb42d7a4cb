/*
 * Prepares a selector once, with its direct children switched off, and runs a choice in two steps:
 * the class's own pick, then the event that gathers nested selectors.
 */
#include "track/selectors/Selector.h"

void Selector::Initialize() {
    _transform = engine::Ref<engine::Transform>(transform());
    SwitchOffChildren();
    _initialized = true;
}

void Selector::PerformSelection(std::vector<engine::GameObject*>& objectsToVisit,
                                std::vector<Selector*>& subSelectors) {
    // This overload is virtual, so a derived class's choice runs here.
    PerformSelection(objectsToVisit);
    PerformingSelection.Invoke(subSelectors);
}

void Selector::PerformSelection(std::vector<engine::GameObject*>&) {
    InitializeCheck();
}

void Selector::SwitchOffChildren() {
    engine::Transform* own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i)
        own->GetChild(i)->gameObject()->SetActive(false);
}
