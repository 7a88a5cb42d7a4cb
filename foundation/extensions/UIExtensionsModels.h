#pragma once
#include "engine/Forward.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The model half of the UI extensions: boxes around 3D models in world, screen and
// viewport space, scaling a model to fit a widget and placing it over a widget or
// in the middle of a view. A camera left out is the one that draws the object's
// layer. Each call walks every vertex of the model's meshes: for menu set-up, not
// for every frame. Stateless; main thread.

namespace Tessal::Common::Extensions::Models {

enum class WidgetPivot : int32_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIExtensions {
public:
    static constexpr float kIterativeStartScale = 5000.0f;

    // The camera that draws the layer: the toolkit's event camera for it, else the
    // first enabled camera that sees it; none without one.
    static engine::Camera* CameraForLayer(int32_t layer);
    // UI units per screen pixel of the root above the widget; 1 without a root.
    static float PixelSizeAdjustment(const engine::ui::Widget& widget);

    // A world box over the meshes that follows t's rotation.
    static engine::Bounds CalculateMeshBounds(engine::Transform& t);
    // Starts at t's pivot, so the pivot is always inside.
    static engine::Bounds CalculateRendererBounds(engine::Transform& t);
    // (min x, min y, max x, max y) over the renderers' world boxes, or the active
    // renderers under t when none are given; an empty list gives the extremes.
    static engine::Vector4 GetEndPositions(engine::Transform& t,
                                           std::optional<std::span<engine::Renderer* const>> renderers = {});
    static engine::Bounds CalculateScreenBounds(engine::Transform& t, const engine::Camera& modelCamera);
    static engine::Bounds CalculateViewportBounds(engine::Transform& t, const engine::Camera& modelCamera);
    // The per-mesh step of the two above: each vertex through `transform` to the world,
    // then to screen (viewport) space with z 0, starts the box while `init` is false and
    // grows it afterwards.
    static void EncapsulateScreenVertices(std::span<const engine::Vector3> vertices, const engine::Transform& transform,
                                          engine::Bounds& bounds, bool& init, const engine::Camera& modelCamera);
    static void EncapsulateViewportVertices(std::span<const engine::Vector3> vertices,
                                            const engine::Transform& transform, engine::Bounds& bounds, bool& init,
                                            const engine::Camera& modelCamera);

    // One pass: scales t by how much the box's screen size falls short of the widget.
    static void FitToWidget(engine::Transform& t, const engine::ui::Widget& w,
                            const engine::Camera* modelCamera = nullptr);
    static void FitToWidget(engine::Transform& t, const engine::ui::Widget& w, const engine::Bounds& b,
                            const engine::Camera* modelCamera = nullptr);
    // Iterative: from scale 5000, `passes` fits of the screen box into the widget
    // (95% of it), then `zoom`.
    static void FitToWidget(engine::Transform& t, const engine::Camera& modelCamera, const engine::ui::Widget& widget,
                            float zoom = 1.0f, int32_t passes = 2);
    static void FitHeightToWidget(engine::Transform& t, const engine::ui::Widget& widget,
                                  const engine::Camera* modelCamera = nullptr, float zoom = 1.0f, int32_t passes = 2);
    static void FitWidthToWidget(engine::Transform& t, const engine::ui::Widget& widget,
                                 const engine::Camera* modelCamera = nullptr, float zoom = 1.0f, int32_t passes = 2);
    // Scales the model by half the ratio of the widget's width (or height) on screen
    // to the width (height) of its meshes on screen, measured with both put at the
    // origin; both go back where they were. A model with no extent is left alone.
    static void SimpleFitToWidget(engine::Transform& model, const engine::ui::Widget& widget,
                                  bool fitHorizontal = true);
    // Moves t so that its renderers' box is centred where its pivot was.
    static void OffsetToCenter(engine::Transform& t);

    static void PositionOnWidget(engine::Transform& t, const engine::ui::Widget& w,
                                 const engine::Camera* modelCamera = nullptr,
                                 const engine::Camera* widgetCamera = nullptr, WidgetPivot pivot = WidgetPivot::Center);
    static void CenterOnWidget(engine::Transform& t, const engine::ui::Widget& widget,
                               const engine::Camera* modelCamera = nullptr, engine::Vector2 offset = {});
    static void CenterInViewport(engine::Transform& t, const engine::Camera& modelCamera, engine::Vector2 offset = {});

    // The box's scale factor of one pass; 1 when it would change nothing.
    static float FitFactor(float factor);

private:
    enum class Fit { Both, Height, Width };
    static void IterativeFit(engine::Transform& t, const engine::Camera* modelCamera, const engine::ui::Widget& widget,
                             float zoom, int32_t passes, Fit fit);
};

} // namespace Tessal::Common::Extensions::Models

namespace Tessal {

class WidgetUtils {
public:
    // Parents the model under the anchor at its origin, unrotated, unscaled, on the layer.
    static engine::Transform* PlaceModelUnderAnchor(engine::Transform* model, engine::Transform* anchor, int32_t layer);
};

} // namespace Tessal
