/*
 * Records what immediate-mode GUI code draws and feeds simulated button presses back to it. All of
 * it, the Gizmos colour included, lives in one static GUIState. BeginPass hands over the queued
 * presses, GUILayout calls push and pop scopes and record buttons, and EndPass publishes those
 * buttons as the last pass. PressButton checks that published list and queues a press for the
 * following pass, so a press reaches Button one pass after the button was seen.
 */
#include "engine/gui/GUI.h"

#include "engine/gui/Gizmos.h"
#include "engine/loop/Debug.h"

#include <utility>

namespace engine {

namespace {

// Colours, depth and enabled are not touched by BeginPass or EndPass: a value set in one pass
// holds in the next until it is set again. The button and press lists come in pairs so that a pass
// can fill one while the other is read.
struct GUIState {
    Color color = Color::white();
    Color backgroundColor = Color::white();
    Color contentColor = Color::white();
    int32_t depth = 0;
    bool enabled = true;
    std::vector<GUIScope> scopes;
    std::vector<GUIButtonRecord> buttons;     // drawn in this pass
    std::vector<GUIButtonRecord> lastButtons; // drawn in the last one
    std::vector<std::string> presses;         // for this pass
    std::vector<std::string> nextPresses;     // for the next one
    Color gizmosColor = Color::white();
};

// Built on first use, so no other static initialiser can reach it too early. Callers get a
// reference and change the one shared object.
GUIState& State() {
    static GUIState state;
    return state;
}

const char* KindName(GUIScopeKind kind) {
    switch (kind) {
    case GUIScopeKind::Area:
        return "area";
    case GUIScopeKind::Horizontal:
        return "horizontal group";
    case GUIScopeKind::Vertical:
        return "vertical group";
    case GUIScopeKind::ScrollView:
        return "scroll view";
    }
    // Reached only by a value outside the enumerators, which a cast could produce.
    return "scope";
}

// Fills in what the kinds of scope have in common; the area's rectangle and the scroll view's
// position and scrollbars are set by the callers afterwards.
GUIScope Scope(GUIScopeKind kind, std::string text, std::string style, GUILayoutOptions options) {
    GUIScope scope;
    scope.kind = kind;
    scope.text = std::move(text);
    scope.style = std::move(style);
    scope.options.assign(options.begin(), options.end());
    return scope;
}

} // namespace

Color GUI::color() {
    return State().color;
}
void GUI::SetColor(Color color) {
    State().color = color;
}
Color GUI::backgroundColor() {
    return State().backgroundColor;
}
void GUI::SetBackgroundColor(Color color) {
    State().backgroundColor = color;
}
Color GUI::contentColor() {
    return State().contentColor;
}
void GUI::SetContentColor(Color color) {
    State().contentColor = color;
}
int32_t GUI::depth() {
    return State().depth;
}
void GUI::SetDepth(int32_t depth) {
    State().depth = depth;
}
bool GUI::enabled() {
    return State().enabled;
}
void GUI::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

const std::vector<GUIScope>& GUI::openScopes() {
    return State().scopes;
}

const std::vector<GUIButtonRecord>& GUI::lastPassButtons() {
    return State().lastButtons;
}

// True means the press was queued, not that a button has reacted. Each call queues one entry, so
// pressing "OK" twice can answer two "OK" buttons in the next pass.
bool GUI::PressButton(std::string_view label) {
    GUIState& s = State();
    for (const GUIButtonRecord& button : s.lastButtons)
        if (button.enabled && button.label == label) {
            s.nextPresses.emplace_back(label);
            return true;
        }
    return false;
}

void GUI::BeginPass() {
    GUIState& s = State();
    s.buttons.clear();
    // The swap makes the queued presses current, and the clear then empties the queue for presses
    // made from now on, including those made during this pass.
    s.presses.swap(s.nextPresses);
    s.nextPresses.clear();
}

void GUI::EndPass() {
    GUIState& s = State();
    // Unclosed scopes are listed outermost first, such as "area, vertical group", then dropped so
    // that they don't nest around the next pass.
    if (!s.scopes.empty()) {
        std::string open;
        for (const GUIScope& scope : s.scopes)
            open += std::string(open.empty() ? "" : ", ") + KindName(scope.kind);
        Debug::LogError("[GUI] the pass ended with scopes still open: " + open);
        s.scopes.clear();
    }
    // From here lastPassButtons and PressButton see the pass just finished.
    s.lastButtons.swap(s.buttons);
    s.buttons.clear();
    // A press no button took expires here instead of firing in some later pass.
    s.presses.clear();
}

void GUI::ResetForTests() {
    // Assigns a fresh state into the same static object, which puts the Gizmos colour back to
    // white as well.
    State() = GUIState{};
}

void GUI::Open(GUIScope scope) {
    State().scopes.push_back(std::move(scope));
}

// Scopes must close in reverse order of opening. On a mismatch the stack stays as it is: with an
// area and a vertical group inside it, EndArea logs an error and both remain open until
// EndVertical comes. The GUILayout End calls ignore the result.
bool GUI::Close(GUIScopeKind kind) {
    auto& scopes = State().scopes;
    if (scopes.empty() || scopes.back().kind != kind) {
        Debug::LogError(std::string("[GUI] End of a ") + KindName(kind) + " that is not the innermost open scope");
        return false;
    }
    scopes.pop_back();
    return true;
}

bool GUI::TakePress(std::string_view label) {
    auto& presses = State().presses;
    for (auto it = presses.begin(); it != presses.end(); ++it)
        if (*it == label) {
            // Only one entry is removed per call, so further presses of the same label are left
            // for the next button that carries it.
            presses.erase(it);
            return true;
        }
    return false;
}

void GUILayout::BeginArea(Rect screenRect) {
    BeginArea(screenRect, GUIContent(), GUIStyle());
}

void GUILayout::BeginArea(Rect screenRect, GUIContent content) {
    BeginArea(screenRect, std::move(content), GUIStyle());
}

// The shorter overloads end up here with empty content or style. Of the content only the text is
// kept, and of the style only the name.
void GUILayout::BeginArea(Rect screenRect, GUIContent content, GUIStyle style) {
    GUIScope scope = Scope(GUIScopeKind::Area, std::move(content.text), std::move(style.name), {});
    scope.rect = screenRect;
    GUI::Open(std::move(scope));
}

void GUILayout::EndArea() {
    GUI::Close(GUIScopeKind::Area);
}

void GUILayout::BeginHorizontal(GUILayoutOptions options) {
    GUI::Open(Scope(GUIScopeKind::Horizontal, {}, {}, options));
}
void GUILayout::BeginHorizontal(GUIStyle style, GUILayoutOptions options) {
    GUI::Open(Scope(GUIScopeKind::Horizontal, {}, std::move(style.name), options));
}
void GUILayout::BeginHorizontal(GUIContent content, GUIStyle style, GUILayoutOptions options) {
    GUI::Open(Scope(GUIScopeKind::Horizontal, std::move(content.text), std::move(style.name), options));
}
void GUILayout::EndHorizontal() {
    GUI::Close(GUIScopeKind::Horizontal);
}

void GUILayout::BeginVertical(GUILayoutOptions options) {
    GUI::Open(Scope(GUIScopeKind::Vertical, {}, {}, options));
}
void GUILayout::BeginVertical(GUIStyle style, GUILayoutOptions options) {
    GUI::Open(Scope(GUIScopeKind::Vertical, {}, std::move(style.name), options));
}
void GUILayout::BeginVertical(GUIContent content, GUIStyle style, GUILayoutOptions options) {
    GUI::Open(Scope(GUIScopeKind::Vertical, std::move(content.text), std::move(style.name), options));
}
void GUILayout::EndVertical() {
    GUI::Close(GUIScopeKind::Vertical);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUILayoutOptions options) {
    return BeginScrollView(scrollPosition, GUIStyle(), GUIStyle(), options);
}

// The single style names the view itself; the overload with two styles names the scrollbars and
// leaves the view's own style empty.
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUIStyle style, GUILayoutOptions options) {
    GUIScope scope = Scope(GUIScopeKind::ScrollView, {}, std::move(style.name), options);
    scope.scrollPosition = scrollPosition;
    GUI::Open(std::move(scope));
    // The position is recorded and returned unchanged, so a caller that stores the result, as
    // immediate-mode code does, keeps its own value.
    return scrollPosition;
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                   GUILayoutOptions options) {
    GUIScope scope = Scope(GUIScopeKind::ScrollView, {}, {}, options);
    scope.scrollPosition = scrollPosition;
    scope.horizontalScrollbar = std::move(horizontalScrollbar.name);
    scope.verticalScrollbar = std::move(verticalScrollbar.name);
    GUI::Open(std::move(scope));
    return scrollPosition;
}

void GUILayout::EndScrollView() {
    GUI::Close(GUIScopeKind::ScrollView);
}

bool GUILayout::Button(GUIContent content, GUILayoutOptions options) {
    (void)options;
    GUIState& s = State();
    // Recorded before the press is looked up, with the enabled flag and depth as they are at this
    // moment. The last field is the nesting level: a button in a vertical group inside an area
    // gets 2.
    s.buttons.push_back({content.text, s.enabled, s.depth, static_cast<int32_t>(s.scopes.size())});
    // A press is taken by the first button of its label, even a disabled one, which
    // swallows it as a disabled control does.
    return GUI::TakePress(content.text) && s.enabled;
}

Color Gizmos::color() {
    return State().gizmosColor;
}

void Gizmos::SetColor(Color color) {
    State().gizmosColor = color;
}

// Resets the Gizmos colour alone and leaves scopes, buttons and presses in the shared state
// untouched.
void Gizmos::ResetForTests() {
    State().gizmosColor = Color::white();
}

} // namespace engine
