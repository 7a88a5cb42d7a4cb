#include "ui/store/offers/PreviewClips.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"

namespace UI::Store {

std::shared_ptr<engine::AnimationClip> PreviewClip(const engine::GameObject* prefab, std::string_view name) {
    if (!prefab || name.empty()) return nullptr;
    const engine::Animation* animation = prefab->GetComponentInChildren<engine::Animation>(true);
    return animation ? animation->GetClip(name) : nullptr;
}

} // namespace UI::Store
