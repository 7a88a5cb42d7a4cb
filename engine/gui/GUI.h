#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The immediate-mode GUI: code that draws it calls GUILayout and GUI from its callback
// of the GUI pass (engine/loop/GuiPass.h) every frame. Nothing is drawn; what the
// callbacks open and set is kept as state that tests and tools read:
//  - the scopes open now: layout areas, horizontal and vertical groups and scroll
//    views (with the scroll position each returned), innermost last. Each Begin needs
//    the End of its kind; an End that closes nothing of its kind is logged and ignored,
//    and scopes still open when the pass ends are logged and closed;
//  - the state values (tint, background and content colours, depth, whether controls
//    are enabled), which keep their values from pass to pass;
//  - the buttons drawn in the last pass, with their labels.
// A button is pressed by its label from outside the pass, as a tester's tap would
// (engine/ui/query/Query.h does it): in the next pass the first Button call with that
// label returns true, once, when controls are enabled at that call. A press that no
// button takes in that pass is dropped. Main thread only.
namespace engine {

struct GUIContent {
    GUIContent() = default;
    GUIContent(std::string content) : text(std::move(content)) {}
    GUIContent(const char* content) : text(content ? content : "") {}
    std::string text;
};

// A style of the current skin, by name ("box", "button", ...).
struct GUIStyle {
    GUIStyle() = default;
    GUIStyle(std::string styleName) : name(std::move(styleName)) {}
    GUIStyle(const char* styleName) : name(styleName ? styleName : "") {}
    std::string name;
};

struct GUILayoutOption {
    enum class Type : int32_t { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
    Type type = Type::Width;
    float value = 0.0f;
};
using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

enum class GUIScopeKind : int32_t { Area, Horizontal, Vertical, ScrollView };

struct GUIScope {
    GUIScopeKind kind = GUIScopeKind::Area;
    Rect rect;        // areas
    std::string text; // the content of an area or group
    std::string style;
    std::vector<GUILayoutOption> options;
    Vector2 scrollPosition; // scroll views
    std::string horizontalScrollbar, verticalScrollbar;
};

struct GUIButtonRecord {
    std::string label;
    bool enabled = true;
    int32_t depth = 0;
    // How many scopes were open around it.
    int32_t nesting = 0;
};

class GUI {
public:
    static Color color();
    static void SetColor(Color color);
    static Color backgroundColor();
    static void SetBackgroundColor(Color color);
    static Color contentColor();
    static void SetContentColor(Color color);
    // Lower depths are drawn over higher ones.
    static int32_t depth();
    static void SetDepth(int32_t depth);
    static bool enabled();
    static void SetEnabled(bool enabled);

    static const std::vector<GUIScope>& openScopes();
    static const std::vector<GUIButtonRecord>& lastPassButtons();
    // Queues a press for the next pass; false when the last pass drew no enabled
    // button with that label (nothing is queued then).
    static bool PressButton(std::string_view label);

    // Run by the GUI pass around its callbacks.
    static void BeginPass();
    static void EndPass();
    static void ResetForTests();

private:
    friend class GUILayout;
    static void Open(GUIScope scope);
    static bool Close(GUIScopeKind kind);
    static bool TakePress(std::string_view label);
};

class GUILayout {
public:
    static void BeginArea(Rect screenRect);
    static void BeginArea(Rect screenRect, GUIContent content);
    static void BeginArea(Rect screenRect, GUIContent content, GUIStyle style);
    static void EndArea();

    static void BeginHorizontal(GUILayoutOptions options = {});
    static void BeginHorizontal(GUIStyle style, GUILayoutOptions options = {});
    static void BeginHorizontal(GUIContent content, GUIStyle style, GUILayoutOptions options = {});
    static void EndHorizontal();

    static void BeginVertical(GUILayoutOptions options = {});
    static void BeginVertical(GUIStyle style, GUILayoutOptions options = {});
    static void BeginVertical(GUIContent content, GUIStyle style, GUILayoutOptions options = {});
    static void EndVertical();

    // The scroll position as the view leaves it (nothing scrolls it here, so as given).
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUILayoutOptions options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle style, GUILayoutOptions options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                   GUILayoutOptions options = {});
    static void EndScrollView();

    // True in the pass that takes a press of this label.
    static bool Button(GUIContent content, GUILayoutOptions options = {});

    static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::Width, width}; }
    static GUILayoutOption Height(float height) { return {GUILayoutOption::Type::Height, height}; }
    static GUILayoutOption ExpandWidth(bool expand) {
        return {GUILayoutOption::Type::ExpandWidth, expand ? 1.0f : 0.0f};
    }
    static GUILayoutOption ExpandHeight(bool expand) {
        return {GUILayoutOption::Type::ExpandHeight, expand ? 1.0f : 0.0f};
    }
};

} // namespace engine
