#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/AnchorRead.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/core/UiEvent.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The base of everything the interface shows: a rectangle of whole UI units around
// the object's origin, placed by a pivot, with a depth (higher is in front within
// its panel), a colour and an alpha. Nothing is drawn; sizes and places are exact
// and readable.
//
// Anchors: each side can follow a side of a target, at a fraction of the target's
// extent (relative: 0 its left or bottom, 1 its right or top) plus an offset in UI
// units (absolute). A target is another widget, a clipping panel (its clip region),
// an event camera or a root (the screen), or any other object (its position).
// With both sides of an axis anchored the widget takes the span; with one, it keeps
// its size and moves. Anchors follow at every settle (OnUpdate), or once when the
// widget is enabled (OnEnable) or first started (OnStart); UpdateAnchors applies
// them at once. Sizes are whole units: an anchored span is rounded to the nearest.
// The widget's own scale is taken into account, rotation is not.
//
// Aspect rule: with BasedOnWidth the height follows the width, with BasedOnHeight
// the width follows the height; with Free the ratio follows the size.
//
// By name (engine/ui/core/Messages.h) a widget answers "ResetAndUpdateAnchors",
// "UpdateAnchors", "ResetAnchors" and "MakePixelPerfect", so a whole tree can be
// re-anchored with one broadcast.
namespace engine::ui {

class Panel;
struct DrawCall;

enum class Pivot : int32_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// (0, 0) bottom-left to (1, 1) top-right.
Vector2 PivotOffset(Pivot pivot);
const char* PivotName(Pivot pivot);

enum class AnchorUpdate : int32_t { OnEnable, OnUpdate, OnStart };
enum class AspectRatioSource : int32_t { Free, BasedOnWidth, BasedOnHeight };

struct AnchorPoint {
    Ref<Transform> target;
    float relative = 0.0f;
    float absolute = 0.0f;

    void Set(Transform* newTarget, float newRelative, float newAbsolute) {
        target = newTarget;
        relative = newRelative;
        absolute = newAbsolute;
    }
    bool isSet() const { return static_cast<bool>(target); }
};

class Widget : public Behaviour, public IDescribable, public IMessageReceiver {
public:
    Widget() = default;
    Widget(const Widget& other);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    // Negative sizes become 0; the aspect rule applies.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetDimensions(int32_t width, int32_t height);
    Vector2 localSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

    Pivot pivot() const { return m_pivot; }
    // Keeps the rectangle where it is (the position moves with the pivot).
    void SetPivot(Pivot pivot);
    Vector2 pivotOffset() const { return PivotOffset(m_pivot); }

    int32_t depth() const { return m_depth; }
    void SetDepth(int32_t depth) { m_depth = depth; }

    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    // Its own alpha times that of every widget and panel above it.
    float finalAlpha() const;

    AspectRatioSource keepAspectRatio() const { return m_keepAspectRatio; }
    void SetKeepAspectRatio(AspectRatioSource source);
    float aspectRatio() const { return m_aspectRatio; }
    // Ratios of 0 or below are refused.
    void SetAspectRatio(float ratio);

    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    AnchorUpdate updateAnchors() const { return m_updateAnchors; }
    void SetUpdateAnchors(AnchorUpdate mode) { m_updateAnchors = mode; }
    bool isAnchored() const;
    // All four sides on the target's edges (relative 0, 0, 1, 1) with these offsets.
    void SetAnchor(Transform* target, float left = 0, float bottom = 0, float right = 0, float top = 0);
    void ClearAnchors();
    // Applies the anchors now.
    void UpdateAnchors();
    // Marks the anchors due at the next settle (whatever the update mode).
    void ResetAnchors() { m_anchorsDue = true; }
    void ResetAndUpdateAnchors();

    // Corners in the widget's own space and in the world: bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    Vector3 localCenter() const;

    // The nearest panel on this object or above it; none outside any panel.
    Panel* panel() const;

    // What the widget is drawn with; a widget that shows nothing has no key.
    struct DrawMaterial {
        const void* key = nullptr;
        std::string_view name;
    };
    virtual DrawMaterial drawMaterial() const { return {}; }
    // The draw call that draws it (engine/ui/core/DrawCall.h); none when it draws nothing.
    const DrawCall* drawCall() const;

    // Raised when the width or the height changed.
    UiEvent<Widget&> sizeChanged;
    // The touch area on the widget's object is matched to the widget whenever its
    // size changes (an anchored background whose size is known only on screen).
    bool autoResizeBoxCollider = false;

    // The natural size of what the widget shows (the atlas sprite, the printed text,
    // the texture); a plain widget only rounds its position to whole units.
    virtual void MakePixelPerfect();
    virtual const char* kind() const { return "Widget"; }
    void Describe(std::string& out) const override;
    bool OnMessage(std::string_view method, const MessageArgument& argument) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    void OnInstantiated(const CloneMap& map) override;
    // After the size changed (before sizeChanged is raised).
    virtual void OnResize() {}
    // The fields a subclass adds to the dump line.
    virtual void DescribeDetails(std::string& out) const { (void)out; }
    void DescribeRect(std::string& out) const;

private:
    friend class Toolkit;
    friend class DrawCalls;
    friend struct WidgetAccess;
    void ApplySize(int32_t width, int32_t height);
    // Anchors at a settle: due ones (or every one with OnUpdate).
    void SettleAnchors(uint64_t pass);

    int32_t m_width = 100;
    int32_t m_height = 100;
    Pivot m_pivot = Pivot::Center;
    int32_t m_depth = 0;
    Color m_color = Color::white();
    AspectRatioSource m_keepAspectRatio = AspectRatioSource::Free;
    float m_aspectRatio = 1.0f;
    AnchorUpdate m_updateAnchors = AnchorUpdate::OnUpdate;
    bool m_anchorsDue = true;
    bool m_startedOnce = false;
    bool m_resolving = false;
    uint64_t m_settledPass = 0;
    int32_t m_slot = -1; // place in the toolkit's widget list while enabled
    // What the anchors were last applied from, while applying them again from an
    // equal read would give the same; a copy has none.
    detail::AnchorRead m_anchorRead;
    bool m_anchorReadKept = false;
    int32_t m_drawCall = -1;
};

} // namespace engine::ui
