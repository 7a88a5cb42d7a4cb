/*
 * Keeps a static reference to one centre, set by Awake or by a lookup on demand.
 */
#include "ui/framework/buttons/MessageCenter.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

MessageCenter* MessageCenter::instance() {
    if (!_instance) {
        _instance = engine::FindObjectOfType<MessageCenter>();
        if (!_instance) SDebug::LogError("MessageCenter not found in the scene.");
    }
    return _instance.get();
}

void MessageCenter::Awake() {
    _instance = this;
}

void MessageCenter::OnDestroy() {
    // Another centre may have registered since; destroying this one must not clear that
    // registration.
    if (_instance.get() == this) _instance = {};
}
