#pragma once

// Parts the store popups' templates share.
namespace engine {
class GameObject;
}

namespace StorePopupTemplates {

// The first-purchase bonus banner, made under `templates`.
engine::GameObject* Banner(engine::GameObject& templates);

} // namespace StorePopupTemplates
