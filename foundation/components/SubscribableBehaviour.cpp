/*
 * Forwards each engine callback to its event, so subscribers run inside that callback.
 */
#include "foundation/components/SubscribableBehaviour.h"

#include "foundation/extensions/MiscExtensions.h"

namespace VARNOK::Common {

using Tessal::Common::Extensions::MiscExtensions;

void SubscribableBehaviour::Update() {
    MiscExtensions::SafeInvoke(OnUpdate);
}

void SubscribableBehaviour::LateUpdate() {
    MiscExtensions::SafeInvoke(OnLateUpdate);
}

void SubscribableBehaviour::FixedUpdate() {
    MiscExtensions::SafeInvoke(OnFixedUpdate);
}

// The event is named OnOnDisable because a class cannot give a data member and a method the same
// name.
void SubscribableBehaviour::OnDisable() {
    MiscExtensions::SafeInvoke(OnOnDisable);
}

void SubscribableBehaviour::OnEnable() {
    MiscExtensions::SafeInvoke(OnOnEnable);
}

} // namespace VARNOK::Common
