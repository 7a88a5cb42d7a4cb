/*
 * Sets the marker from two flags in Awake; the debug flag is tested first, so outside a debug
 * build the save is not read.
 */
#include "devtools/ads/DebugAdSystemDisabledIndicator.h"

#include "engine/scene/GameObject.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"

namespace DevTools {

ENGINE_REMAP_REFERENCES(DebugAdSystemDisabledIndicator, engine::Behaviour)

void DebugAdSystemDisabledIndicator::Awake() {
    if (engine::GameObject* marker = _indicatorObject.get())
        marker->SetActive(Globals::DEBUG && DebugSave::disableAdSystem());
    else
        gameObject()->SetActive(false);
}

} // namespace DevTools
