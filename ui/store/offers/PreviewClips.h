#pragma once
#include <memory>
#include <string_view>

// The clip a promotion names for one of its preview models: the model template's
// own clip of that name. None for an empty name, a missing template or a template
// without such a clip; the model then rests in its first pose.
namespace engine {
class AnimationClip;
class GameObject;
} // namespace engine

namespace UI::Store {

std::shared_ptr<engine::AnimationClip> PreviewClip(const engine::GameObject* prefab, std::string_view name);

} // namespace UI::Store
