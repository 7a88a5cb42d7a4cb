#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "progression/records/Boards.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <memory>
#include <string_view>

// What the store's previews share: the clip a promotion names for one of its preview
// models, a character's and a board's preview model, and the previews' clear camera.

namespace UI::Store {

// The model template's own clip of that name. None for an empty name, a missing
// template or a template without such a clip; the model then rests in its first pose.
std::shared_ptr<engine::AnimationClip> PreviewClip(const engine::GameObject* prefab, std::string_view name);

// The menus' character model at the placement, with its clip of that name; without
// the model controller, no template.
Menus::RenderTextureObject CharacterPreview(const engine::Vector3& position, const engine::Vector3& rotation,
                                            const engine::Vector3& scale, std::string_view clip);

// The board's model from the board assets at the placement, with its clip of that
// name, starting at a random point so that it moves out of step with the other
// models. An unknown board (none) gives a nameless model without a template.
Menus::RenderTextureObject BoardPreview(const Info::Boards::Board* board, const engine::Vector3& position,
                                        const engine::Vector3& rotation, const engine::Vector3& scale,
                                        std::string_view clip);

// A preview camera with a clear background, so that what is behind shows through; its
// clip planes as given, else the preview defaults.
Menus::CameraSettings ClearCamera(float nearClip = Menus::CameraSettings::kUnsetFloat,
                                  float farClip = Menus::CameraSettings::kUnsetFloat);

} // namespace UI::Store
