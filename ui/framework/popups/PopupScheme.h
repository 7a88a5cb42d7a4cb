#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Brings a popup template's frame into the house style: the dimmed full-screen
// background, the body panel at its standard width and at most its maximum height,
// the outline around the body and the close button in the body's top-right corner,
// which (with the background) closes the popup. It sits on the root of the template
// and rewrites the template in place when the template is registered, so every
// instance shows the same frame. Parts are found by name anywhere beneath the root;
// a part not found is left out. A close button that asks to close the popup on a
// root without a popup, or that already has a click list, stops the set-up with an
// error. Main thread only.

class PopupScheme : public engine::Behaviour {
public:
    enum class Size : int32_t { Medium = 0, Large = 1 };
    struct CustomSetup {
        std::optional<engine::Color32> backgroundColor;
        std::optional<int32_t> maxHeight;
    };

    static constexpr int32_t WIDTH_LARGE = 300;
    static constexpr int32_t WIDTH_MEDIUM = 280;
    static constexpr int32_t HEIGHT_MAX = 432;
    // Where an anchored side sits on its target: 0 the left or bottom edge, 1 the right or top.
    static constexpr float ANCHOR_LEFT = 0.0f;
    static constexpr float ANCHOR_RIGHT = 1.0f;
    static constexpr float ANCHOR_BOTTOM = 0.0f;
    static constexpr float ANCHOR_TOP = 1.0f;

    Size _size = Size::Medium;
    engine::Ref<engine::ui::Sprite> _bgFill;
    engine::Ref<engine::ui::Sprite> _bgOutline;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> _closeButton;
    // Left, right, bottom, top offsets of the outline around the body.
    std::array<float, 4> _outlineAnchor{-2.0f, 7.0f, -7.0f, 2.0f};
    // By popup name (the root object's).
    std::map<std::string, CustomSetup, std::less<>> _customSetup{
        {"ConsentPopup", {engine::Color32{0, 0, 0, 255}, 460}},
        {"AgeRestrictionPopup", {engine::Color32{0, 0, 0, 255}, 460}},
    };

    PopupScheme() = default;
    PopupScheme(const PopupScheme&) = default;

    // Every step below, in order: what registering a popup's template does.
    void Apply();
    // A popup template's builder that ends by applying the scheme on the root (when
    // the template has one).
    static engine::Resources::TemplateBuilder Framed(engine::Resources::TemplateBuilder build);
    void ResetReferences();
    void SetupBg();
    void SetupBgFill();
    void SetupBgOutline();
    void SetupCloseButton();

    // Depth first beneath the parent: a child whose name is one of the names, else
    // its own children, before the next child.
    static bool TryFindChild(engine::Transform* parent, engine::Transform*& child,
                             std::initializer_list<std::string_view> names);
    // Sides on the target's left, right, bottom and top edges, offset by the values.
    static void SetAnchorsRegular(engine::ui::Widget& widget, engine::Transform* target, float left, float right,
                                  float bottom, float top);
    static void RemoveAnchors(engine::ui::Widget& widget);
    // Whether the widget is drawn by the panel on the popup's root.
    bool IsSamePanel(const engine::ui::Widget& widget) const;

protected:
    ENGINE_REFERENCES(PopupScheme, _bgFill, _bgOutline, _background, _closeButton);

private:
    const CustomSetup* Custom() const;
    engine::ui::Sprite* Find(std::initializer_list<std::string_view> names) const;
};
