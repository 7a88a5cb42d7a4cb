#pragma once
#include "engine/Forward.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

// One recyclable cell of the list view: an instance of a cell template and what the
// list needs to place, measure and reuse it. The measured size stays with the cell
// across reuse until isMeasured is cleared, so entries of one model type are
// expected to share a size. Edges are list coordinates (ui/framework/list/ScrollView.h).

namespace UI::TScrollView {

class Container {
public:
    // Instantiates the template into prefabInstance.
    explicit Container(const engine::GameObject& prefab);
    // Instantiates it under the parent with a reset transform, as SetParent does: under
    // a switched-off parent nothing of the cell wakes until the parent shows.
    Container(const engine::GameObject& prefab, engine::Transform* parent);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The adapter's own data for the cell (a holder of its widgets, say).
    std::any controlComponent;
    engine::Ref<engine::GameObject> prefabInstance;
    // Raised each time the list view recycles the cell.
    std::function<void()> onRecycleContainer;
    engine::Vector2 coordinates{0.0f, 0.0f};
    engine::Bounds bounds;
    int32_t positionIndex = 0;
    int32_t modelType = 0;
    float height = 0.0f;
    float width = 0.0f;
    bool isMeasured = false;
    float top = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float left = 0.0f;

    // The instance's transform; none once the instance is gone.
    engine::Transform* modelTransform() const;
    // The box of every widget under the instance, relative to it; nothing once measured.
    void Measure(bool includeInactive);
    void SetPosition();
    // The first time only: under the parent with a reset transform.
    void SetParent(engine::Transform* parent);
    void SetModelType(int32_t mType) { modelType = mType; }
    // Edges, size, entry, model type and coordinates, for logs.
    std::string ToString() const;

private:
    bool _parentSet = false;
};

} // namespace UI::TScrollView
