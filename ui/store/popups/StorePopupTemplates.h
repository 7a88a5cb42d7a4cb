#pragma once
#include "engine/Forward.h"

// Parts the store popups' templates share.

namespace StorePopupTemplates {

// The first-purchase bonus banner, made under `templates`.
engine::GameObject* Banner(engine::GameObject& templates);

} // namespace StorePopupTemplates
