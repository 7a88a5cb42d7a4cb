#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/core/Widget.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A panel groups the widgets beneath it: it has a depth (panels of higher depth are
// in front of those below, whatever their widgets' depths), an alpha for all of them
// and, when it clips, a clip region in its own space outside which its widgets are
// neither seen nor touched. The region is the base region (centre x, y and size
// w, h) moved by the clip offset. Scrolling moves the panel's object one way and the
// clip offset the other, so the region stays put on the screen while the content
// moves; every change of the clip offset calls the one clip-move callback.
//
// Nothing is drawn, so a rebuild of the panel's geometry settles the layout of the
// widgets beneath it now; rebuilds are counted.
namespace engine::ui {

enum class Clipping : int32_t { None, Clip };
// How the panel's draw calls get their render queues (engine/ui/core/DrawCall.h).
enum class PanelRenderQueue : int32_t { Automatic, StartAt, Explicit };

class Panel : public Behaviour, public IDescribable {
public:
    Panel() = default;
    Panel(const Panel& other) = default;

    int32_t depth() const { return m_depth; }
    void SetDepth(int32_t depth) { m_depth = depth; }
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    // Its own alpha times that of every panel and widget above it.
    float finalAlpha() const;

    Clipping clipping() const { return m_clipping; }
    void SetClipping(Clipping clipping) { m_clipping = clipping; }
    bool hasClipping() const { return m_clipping == Clipping::Clip; }
    // Centre x, centre y, width, height in the panel's space.
    Vector4 baseClipRegion() const { return m_baseClipRegion; }
    void SetBaseClipRegion(Vector4 region);
    Vector2 clipOffset() const { return m_clipOffset; }
    // Calls the clip-move callback when the offset changes.
    void SetClipOffset(Vector2 offset);
    // The texture whose alpha masks what the panel clips (empty: the plain rectangle).
    const std::string& clipTexture() const { return m_clipTexture; }
    void SetClipTexture(std::string texture) { m_clipTexture = std::move(texture); }
    Vector2 clipSoftness() const { return m_clipSoftness; }
    void SetClipSoftness(Vector2 softness) { m_clipSoftness = softness; }
    // The base region moved by the clip offset; without clipping, the screen as the
    // panel's event camera sees it, in the panel's space.
    Vector4 finalClipRegion() const;
    // Corners of the final region in the world: bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> worldCorners() const;

    // Whether the world point lies inside this panel's region and those of the
    // clipping panels above it (a panel without clipping contains every point).
    bool IsVisible(Vector3 worldPoint) const;
    // Whether any part of the widget's rectangle lies inside the regions.
    bool IsVisible(const Widget& widget) const;
    // How far content whose bounds in the panel's space run from min to max must
    // move to sit inside the region: content smaller than the region aligns to its
    // top and left edges, larger content closes a gap at the top (or left) first.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

    // The single callback that hears every clip offset change (setting replaces).
    UiCallback<void(Panel&)> onClipMove;

    PanelRenderQueue renderQueue() const { return m_renderQueue; }
    void SetRenderQueue(PanelRenderQueue mode) { m_renderQueue = mode; }
    int32_t startingRenderQueue() const { return m_startingRenderQueue; }
    void SetStartingRenderQueue(int32_t queue) { m_startingRenderQueue = queue; }

    bool widgetsAreStatic() const { return m_widgetsAreStatic; }
    void SetWidgetsAreStatic(bool value) { m_widgetsAreStatic = value; }
    // Settles the layout of the widgets beneath the panel now and counts a rebuild.
    void Rebuild();
    int64_t rebuildCount() const { return m_rebuildCount; }

    // The nearest panel above this one (not this one).
    Panel* parentPanel() const;
    // The nearest panel on the transform's object or above it.
    static Panel* Find(const Transform* transform);
    // Enabled panels, by depth (then enable order).
    static const std::vector<Panel*>& list();

    void Describe(std::string& out) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawCalls;

    int32_t m_depth = 0;
    float m_alpha = 1.0f;
    Clipping m_clipping = Clipping::None;
    Vector4 m_baseClipRegion{0.0f, 0.0f, 300.0f, 200.0f};
    std::string m_clipTexture;
    Vector2 m_clipOffset{0.0f, 0.0f};
    Vector2 m_clipSoftness{4.0f, 4.0f};
    bool m_widgetsAreStatic = false;
    int64_t m_rebuildCount = 0;
    PanelRenderQueue m_renderQueue = PanelRenderQueue::Automatic;
    int32_t m_startingRenderQueue = 3000;
    int32_t m_drawOrder = -1; // place among the panels while draw calls are made
    // Place in the toolkit's list of enabled panels; a copy has none.
    struct ListPlace {
        int32_t index = -1;
        ListPlace() = default;
        ListPlace(const ListPlace&) {}
        ListPlace& operator=(const ListPlace&) { return *this; }
    };
    ListPlace m_listed;
};

} // namespace engine::ui
