/*
 * Measures 3D models and scales or moves them to line up with UI widgets seen by another camera.
 * Measuring turns mesh vertices or renderer boxes into one box; the fit methods divide the
 * widget's size by the model's and multiply the local scale by the quotient. Placement uses screen
 * space as the common ground: the UI camera projects a widget point to a pixel, and the model
 * camera turns that pixel back into a world position. Where a camera may be left out, it is looked
 * up from the object's layer, and the call throws when none is found.
 */
#include "foundation/extensions/UIExtensionsModels.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "foundation/extensions/GameObjectExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Tessal::Common::Extensions::Models {

using engine::Bounds;
using engine::Vector3;

namespace {

// The first point replaces the placeholder box instead of extending it. Otherwise the origin would
// be included: points at x 5 and 8 must give 5 to 8, not 0 to 8.
void Grow(Bounds& box, bool& init, Vector3 point) {
    if (!init) {
        box = Bounds(point, Vector3{});
        init = true;
    } else {
        box.Encapsulate(point);
    }
}

template <class Project>
void EncapsulateProjected(std::span<const Vector3> vertices, const engine::Transform& transform, Bounds& bounds,
                          bool& init, Project project) {
    // One matrix per mesh: the transform's world pose is the same for every vertex.
    const engine::Matrix4x4 toWorld = transform.localToWorldMatrix();
    for (const Vector3& vertex : vertices) {
        // The vertex must reach world space before it is projected, as both camera projections
        // passed in take world points. Clearing z afterwards keeps the box flat, so its extents
        // are purely widths and heights.
        Vector3 p = project(toWorld.MultiplyPoint3x4(vertex));
        p.z = 0;
        Grow(bounds, init, p);
    }
}

// Runs `step` over each mesh that counts and gathers the results in one box. `init` is shared by
// all the meshes, so only the first vertex overall starts the box. When no vertex is found, the
// result is a zero-sized box at the origin, which looks the same as a real point there.
template <class Step>
Bounds ProjectedBounds(engine::Transform& t, Step step) {
    Bounds box(Vector3{}, Vector3{});
    bool init = false;
    auto add = [&](const engine::Transform& owner, const engine::Mesh* mesh) {
        if (mesh) step(mesh->vertices(), owner, box, init);
    };
    for (engine::MeshFilter* filter : t.gameObject()->GetComponentsInChildren<engine::MeshFilter>(false))
        if (filter->gameObject()->activeSelf()) add(*filter->transform(), filter->sharedMesh().get());
    // Skinned meshes must also have their renderer enabled; the mesh filters above are tested for
    // the active flag alone.
    for (engine::SkinnedMeshRenderer* skinned :
         t.gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
        if (skinned->gameObject()->activeSelf() && skinned->enabled())
            add(*skinned->transform(), skinned->sharedMesh().get());
    return box;
}

// Turns an optional camera into a definite one, so callers can use the reference without a check.
// A given camera is taken as it is, without testing that it sees the layer.
const engine::Camera& Resolve(const engine::Camera* given, const engine::Transform& t) {
    const engine::Camera* camera = given ? given : UIExtensions::CameraForLayer(t.gameObject()->layer());
    if (!camera) throw std::invalid_argument("no camera draws the layer of " + t.gameObject()->name());
    return *camera;
}

} // namespace

// An event camera that has no camera attached doesn't end the search; the scan over the scene's
// cameras still runs. The scan returns the first match, so with several enabled cameras on a layer
// the result depends on the order in which they are found.
engine::Camera* UIExtensions::CameraForLayer(int32_t layer) {
    if (engine::ui::EventCamera* ui = engine::ui::EventCamera::FindForLayer(layer))
        if (engine::Camera* camera = ui->camera()) return camera;
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>())
        if (camera->enabled() && camera->SeesLayer(layer)) return camera;
    return nullptr;
}

float UIExtensions::PixelSizeAdjustment(const engine::ui::Widget& widget) {
    const engine::ui::Root* root = engine::ui::Root::Find(widget.transform());
    return root ? root->pixelSizeAdjustment() : 1.0f;
}

// Measures the model with t's rotation removed, then turns that box back about t's position and
// encloses it in an axis-aligned one. Inactive children count too. The transform is changed during
// the call, which is why it isn't const.
Bounds UIExtensions::CalculateMeshBounds(engine::Transform& t) {
    const engine::Quaternion rotation = t.rotation();
    t.SetRotation(engine::Quaternion::identity());
    Bounds box(Vector3{}, Vector3{});
    bool init = false;
    for (engine::MeshFilter* filter : t.gameObject()->GetComponentsInChildren<engine::MeshFilter>(true)) {
        const engine::Mesh* mesh = filter->sharedMesh().get();
        if (!mesh) continue;
        const engine::Transform* ft = filter->transform();
        const Vector3 position = ft->position();
        const engine::Quaternion turn = ft->rotation();
        const Vector3 scale = ft->lossyScale();
        // Rebuilds the world position from scale, then rotation, then translation; changing that
        // order would move the vertices.
        for (const Vector3& vertex : mesh->vertices())
            Grow(box, init, position + turn * Vector3::Scale(vertex, scale));
    }
    // The rotation is put back before the result is built. The steps below need only the saved
    // rotation and the position, which turning t about itself doesn't change.
    t.SetRotation(rotation);
    const Vector3 origin = t.position();
    const Vector3 c = origin + rotation * (box.center() - origin);
    const Vector3 e = box.extents();
    static constexpr Vector3 kSigns[8] = {{1, 1, 1},  {-1, 1, 1},  {-1, 1, -1},  {1, 1, -1},
                                          {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}};
    // All eight corners are needed because any of them may become an extreme once turned. Half
    // sizes (2, 1, 1) turned 45 degrees about z reach about 2.12 in both x and y. Starting at a
    // real corner keeps the origin out of the box.
    Bounds result(c + rotation * Vector3::Scale(e, kSigns[0]), Vector3{});
    for (const Vector3& s : kSigns)
        result.Encapsulate(c + rotation * Vector3::Scale(e, s));
    return result;
}

Bounds UIExtensions::CalculateRendererBounds(engine::Transform& t) {
    Bounds box(t.position(), Vector3{});
    for (engine::Renderer* renderer : t.gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        box.Encapsulate(renderer->bounds());
    return box;
}

engine::Vector4 UIExtensions::GetEndPositions(engine::Transform& t,
                                              std::optional<std::span<engine::Renderer* const>> given) {
    // `found` must outlive the span made from it below, so it is declared at function level. An
    // empty list that was given is not the same as no list: it is used as it stands and doesn't
    // start a search.
    std::vector<engine::Renderer*> found;
    if (!given) found = t.gameObject()->GetComponentsInChildren<engine::Renderer>(false);
    const std::span<engine::Renderer* const> renderers = given ? *given : std::span<engine::Renderer* const>(found);
    const float big = std::numeric_limits<float>::max();
    // The ends start inverted, so the first renderer replaces all four of them.
    engine::Vector4 ends(big, big, -big, -big);
    for (engine::Renderer* renderer : renderers) {
        const Bounds b = renderer->bounds();
        ends.x = std::min(ends.x, b.min().x);
        ends.y = std::min(ends.y, b.min().y);
        ends.z = std::max(ends.z, b.max().x);
        ends.w = std::max(ends.w, b.max().y);
    }
    return ends;
}

void UIExtensions::EncapsulateScreenVertices(std::span<const Vector3> vertices, const engine::Transform& transform,
                                             Bounds& bounds, bool& init, const engine::Camera& modelCamera) {
    EncapsulateProjected(vertices, transform, bounds, init,
                         [&](Vector3 world) { return modelCamera.WorldToScreenPoint(world); });
}

void UIExtensions::EncapsulateViewportVertices(std::span<const Vector3> vertices, const engine::Transform& transform,
                                               Bounds& bounds, bool& init, const engine::Camera& modelCamera) {
    EncapsulateProjected(vertices, transform, bounds, init,
                         [&](Vector3 world) { return modelCamera.WorldToViewportPoint(world); });
}

Bounds UIExtensions::CalculateScreenBounds(engine::Transform& t, const engine::Camera& modelCamera) {
    return ProjectedBounds(t, [&](std::span<const Vector3> vertices, const engine::Transform& owner, Bounds& box,
                                  bool& init) { EncapsulateScreenVertices(vertices, owner, box, init, modelCamera); });
}

Bounds UIExtensions::CalculateViewportBounds(engine::Transform& t, const engine::Camera& modelCamera) {
    return ProjectedBounds(t,
                           [&](std::span<const Vector3> vertices, const engine::Transform& owner, Bounds& box,
                               bool& init) { EncapsulateViewportVertices(vertices, owner, box, init, modelCamera); });
}

float UIExtensions::FitFactor(float factor) {
    if (std::abs(factor) > std::numeric_limits<float>::denorm_min() && std::abs(factor - 1.0f) > 0.01f) return factor;
    return 1.0f;
}

void UIExtensions::FitToWidget(engine::Transform& t, const engine::ui::Widget& w, const engine::Camera* modelCamera) {
    FitToWidget(t, w, CalculateMeshBounds(t), modelCamera);
}

// The box is taken as given and isn't measured again after scaling. A second call with the same
// box would apply the same factor again, so callers need a fresh box each time.
void UIExtensions::FitToWidget(engine::Transform& t, const engine::ui::Widget& w, const Bounds& b,
                               const engine::Camera* modelCamera) {
    const engine::Camera& camera = Resolve(modelCamera, t);
    // Both corners use the depth of the box's centre, so the two projected points differ only by
    // the box's width and height.
    const Vector3 lo = camera.WorldToScreenPoint({b.min().x, b.min().y, b.center().z});
    const Vector3 hi = camera.WorldToScreenPoint({b.max().x, b.max().y, b.center().z});
    // The smaller ratio wins, so both dimensions fit. A 200 by 100 widget and a box of 100 by 80
    // pixels give min(2, 1.25) = 1.25 at an adjustment of 1. Dividing by the adjustment converts
    // the widget's UI units to pixels: at 2, the same widget covers 100 by 50 pixels and the
    // factor is 0.625.
    const float f =
        std::min(static_cast<float>(w.width()) / (hi.x - lo.x), static_cast<float>(w.height()) / (hi.y - lo.y)) /
        PixelSizeAdjustment(w);
    const float applied = FitFactor(f);
    if (applied != 1.0f) t.SetLocalScale(t.localScale() * applied);
}

// Shared loop behind the three fits that take a zoom. Each pass measures again at the scale the
// last one left, so it can correct what a single ratio misses, such as size on screen not growing
// evenly with scale under perspective.
void UIExtensions::IterativeFit(engine::Transform& t, const engine::Camera* modelCamera,
                                const engine::ui::Widget& widget, float zoom, int32_t passes, Fit fit) {
    const engine::Camera& camera = Resolve(modelCamera, t);
    // The previous local scale is discarded, so the result doesn't depend on it and is uniform on
    // all axes. With zero passes the model stays at this scale times the zoom.
    t.SetLocalScale({kIterativeStartScale, kIterativeStartScale, kIterativeStartScale});
    const float adjustment = PixelSizeAdjustment(widget);
    for (int32_t pass = 0; pass < passes; ++pass) {
        const Bounds b = CalculateScreenBounds(t, camera);
        // Twice the extent is the full width. For a widget 200 wide at adjustment 1 and a box of
        // 400 pixels, the ratio is 0.5, and with the 0.95 margin 0.475, so 5000 becomes 2375. If
        // size follows scale evenly, the next pass sees 190 pixels, gets 1 and changes nothing.
        const float wf = static_cast<float>(widget.width()) / adjustment / (2.0f * b.extents().x);
        const float hf = static_cast<float>(widget.height()) / adjustment / (2.0f * b.extents().y);
        float f = fit == Fit::Both ? std::min(wf, hf) : fit == Fit::Height ? hf : wf;
        f = FitFactor(f * 0.95f);
        // The clamp turns an infinite ratio, from a box with no extent, into a finite factor and
        // keeps the factor from going negative.
        if (f != 1.0f) t.SetLocalScale(t.localScale() * std::clamp(f, 0.0f, 2147483648.0f));
    }
    // Zoom comes after the passes; applied earlier, the next pass would measure it and cancel it.
    t.SetLocalScale(t.localScale() * zoom);
}

// The argument order picks this overload: the camera before the widget selects the iterative fit,
// the widget first selects the single pass.
void UIExtensions::FitToWidget(engine::Transform& t, const engine::Camera& modelCamera,
                               const engine::ui::Widget& widget, float zoom, int32_t passes) {
    IterativeFit(t, &modelCamera, widget, zoom, passes, Fit::Both);
}

void UIExtensions::FitHeightToWidget(engine::Transform& t, const engine::ui::Widget& widget,
                                     const engine::Camera* modelCamera, float zoom, int32_t passes) {
    IterativeFit(t, modelCamera, widget, zoom, passes, Fit::Height);
}

void UIExtensions::FitWidthToWidget(engine::Transform& t, const engine::ui::Widget& widget,
                                    const engine::Camera* modelCamera, float zoom, int32_t passes) {
    IterativeFit(t, modelCamera, widget, zoom, passes, Fit::Width);
}

void UIExtensions::SimpleFitToWidget(engine::Transform& model, const engine::ui::Widget& widget, bool fitHorizontal) {
    // Both cameras are resolved before anything moves, so a missing one throws while the widget
    // and the model are still in place.
    const engine::Camera& uiCamera = Resolve(nullptr, *widget.transform());
    const engine::Camera& modelCamera = Resolve(nullptr, model);
    engine::Transform* widgetTransform = widget.transform();
    const Vector3 widgetPosition = widgetTransform->position();
    const Vector3 modelPosition = model.position();
    widgetTransform->SetPosition(Vector3{});
    model.SetPosition({0, 0, modelPosition.z});

    // The range starts inverted, so hi stays below lo when no vertex is found. Both spans then
    // stay 0 and the scale is left alone.
    float lo = std::numeric_limits<float>::max();
    float hi = -std::numeric_limits<float>::max();
    for (engine::MeshFilter* filter : model.gameObject()->GetComponentsInChildren<engine::MeshFilter>(false)) {
        const engine::Mesh* mesh = filter->sharedMesh().get();
        if (!mesh) continue;
        const engine::Matrix4x4 toWorld = filter->transform()->localToWorldMatrix();
        for (const Vector3& vertex : mesh->vertices()) {
            const Vector3 p = toWorld.MultiplyPoint3x4(vertex);
            const float v = fitHorizontal ? p.x : p.y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // Read only after the widget has been moved, so the corners are relative to the origin, like
    // the model's range.
    const std::array<Vector3, 4> corners = widget.worldCorners(); // bl, tl, tr, br
    const float d = std::fabs(modelPosition.z - modelCamera.transform()->position().z);
    float uiSpan = 0.0f;
    float modelSpan = 0.0f;
    if (hi >= lo) {
        if (fitHorizontal) {
            uiSpan = std::fabs(uiCamera.WorldToScreenPoint({corners[2].x, 0, 0}).x -
                               uiCamera.WorldToScreenPoint({corners[0].x, 0, 0}).x);
            modelSpan =
                std::fabs(modelCamera.WorldToScreenPoint({hi, 0, d}).x - modelCamera.WorldToScreenPoint({lo, 0, d}).x);
        } else {
            uiSpan = std::fabs(uiCamera.WorldToScreenPoint({0, corners[1].y, 0}).y -
                               uiCamera.WorldToScreenPoint({0, corners[0].y, 0}).y);
            modelSpan =
                std::fabs(modelCamera.WorldToScreenPoint({0, hi, d}).y - modelCamera.WorldToScreenPoint({0, lo, d}).y);
        }
    }
    // A model with no width on screen would be scaled without bound.
    if (modelSpan > std::numeric_limits<float>::min())
        model.SetLocalScale(model.localScale() * (uiSpan / modelSpan * 0.5f));
    // Positions are restored whether or not the scale was changed. Only the model's scale outlasts
    // the call.
    model.SetPosition(modelPosition);
    widgetTransform->SetPosition(widgetPosition);
}

// Shifts t by the gap between its pivot and the box's centre: pivot x 10 and centre 12 move t to
// 8, which brings the centre to 10. The box has to be measured before the move.
void UIExtensions::OffsetToCenter(engine::Transform& t) {
    const Bounds b = CalculateRendererBounds(t);
    t.SetPosition(t.position() + (t.position() - b.center()));
}

void UIExtensions::PositionOnWidget(engine::Transform& t, const engine::ui::Widget& w,
                                    const engine::Camera* modelCamera, const engine::Camera* widgetCamera,
                                    WidgetPivot pivot) {
    const engine::Camera& model = Resolve(modelCamera, t);
    const engine::Camera& ui = Resolve(widgetCamera, *w.transform());
    const auto corners = w.worldCorners(); // bottom-left, top-left, top-right, bottom-right
    // Edge pivots are the midpoint of two neighbouring corners, and the centre is the midpoint of
    // a diagonal. Values outside the enum fall to the centre as well.
    auto mid = [](Vector3 a, Vector3 b) { return (a + b) * 0.5f; };
    Vector3 point;
    switch (pivot) {
    case WidgetPivot::TopLeft:
        point = corners[1];
        break;
    case WidgetPivot::Top:
        point = mid(corners[1], corners[2]);
        break;
    case WidgetPivot::TopRight:
        point = corners[2];
        break;
    case WidgetPivot::Left:
        point = mid(corners[0], corners[1]);
        break;
    case WidgetPivot::Right:
        point = mid(corners[2], corners[3]);
        break;
    case WidgetPivot::BottomLeft:
        point = corners[0];
        break;
    case WidgetPivot::Bottom:
        point = mid(corners[0], corners[3]);
        break;
    case WidgetPivot::BottomRight:
        point = corners[3];
        break;
    case WidgetPivot::Center:
    default:
        point = mid(corners[0], corners[2]);
        break;
    }
    // The UI camera must do this projection and the model camera the reverse one below; the pixel
    // is all they share.
    const Vector3 s = ui.WorldToScreenPoint(point);
    const float depth = std::abs(ui.transform()->position().z - model.transform()->position().z) + t.position().z;
    t.SetPosition(model.ScreenToWorldPoint({s.x, s.y, depth}));
}

void UIExtensions::CenterOnWidget(engine::Transform& t, const engine::ui::Widget& widget,
                                  const engine::Camera* modelCamera, engine::Vector2 offset) {
    const engine::Camera& model = Resolve(modelCamera, t);
    const engine::Camera& ui = Resolve(nullptr, *widget.transform());
    const engine::Transform* wt = widget.transform();
    const Vector3 local = wt->localPosition() + Vector3(offset.x, offset.y, 0);
    const Vector3 world = wt->TransformPoint(local);
    const Vector3 s = ui.WorldToScreenPoint(world);
    const float depth = model.nearClipPlane() + (model.farClipPlane() - model.nearClipPlane()) / 2.0f;
    t.SetPosition(model.ScreenToWorldPoint({s.x, s.y, depth}));
}

void UIExtensions::CenterInViewport(engine::Transform& t, const engine::Camera& modelCamera, engine::Vector2 offset) {
    const float depth = modelCamera.nearClipPlane() + (modelCamera.farClipPlane() - modelCamera.nearClipPlane()) / 2.0f;
    t.SetPosition(modelCamera.ViewportToWorldPoint({0.5f + offset.x, 0.5f + offset.y, depth}));
}

} // namespace Tessal::Common::Extensions::Models

namespace Tessal {

// A null model is passed back as null, so the result of a failed load can be handed in directly.
// The layer is set on the model's whole hierarchy, because a camera chosen by layer would
// otherwise miss the child meshes.
engine::Transform* WidgetUtils::PlaceModelUnderAnchor(engine::Transform* model, engine::Transform* anchor,
                                                      int32_t layer) {
    if (!model) return nullptr;
    Common::Extensions::GameObjectExtensions::SetLayerRecursively(model->gameObject(), layer);
    model->SetParent(anchor, false);
    model->SetLocalPosition({0, 0, 0});
    model->SetLocalEulerAngles({0, 0, 0});
    model->SetLocalScale({1, 1, 1});
    return model;
}

} // namespace Tessal
