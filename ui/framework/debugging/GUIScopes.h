/*
 * Ties a piece of immediate-mode GUI state to the lifetime of a C++ object. A constructor opens a
 * group or saves the current value and sets a new one; Dispose runs the matching Close at most
 * once, and each concrete scope's destructor calls Dispose. Scopes must end in the reverse order
 * of their making, which nested blocks give by themselves. A scope needs a variable name: an
 * unnamed temporary ends with its own statement, before anything is drawn inside it.
 */
#pragma once
#include "engine/gui/GUI.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>

// Scopes for drawing tester panels with the immediate-mode GUI: making one opens a
// layout group or sets one GUI state value, and its end (Dispose, or going out of
// scope) closes the group or puts the value back, so nested scopes leave the GUI as
// they found it. Each closes once however often it is disposed. Not copyable.
namespace Debugging {

class DisposableScope {
public:
    // A copy would carry its own m_disposed flag and close the same group a second time. Deleting
    // the copies also leaves the class without a move.
    DisposableScope(const DisposableScope&) = delete;
    DisposableScope& operator=(const DisposableScope&) = delete;
    // Cannot close the scope itself: by now the derived part is gone and Close would no longer
    // reach it. So every concrete scope calls Dispose in its own destructor, and a new one must do
    // the same.
    virtual ~DisposableScope() = default;

    void Dispose() {
        if (m_disposed) return;
        // Set before Close runs, so a Dispose reached again from inside Close does nothing.
        m_disposed = true;
        Close();
    }

protected:
    DisposableScope() = default;
    virtual void Close() = 0;

private:
    bool m_disposed = false;
};

class GUIArea final : public DisposableScope {
public:
    explicit GUIArea(engine::Rect screenRect) { engine::GUILayout::BeginArea(screenRect); }
    GUIArea(engine::Rect screenRect, engine::GUIContent content) { engine::GUILayout::BeginArea(screenRect, content); }
    GUIArea(engine::Rect screenRect, engine::GUIContent content, engine::GUIStyle style) {
        engine::GUILayout::BeginArea(screenRect, content, style);
    }
    ~GUIArea() override { Dispose(); }

private:
    void Close() override { engine::GUILayout::EndArea(); }
};

class GUIHorizontal final : public DisposableScope {
public:
    GUIHorizontal() { engine::GUILayout::BeginHorizontal(); }
    explicit GUIHorizontal(engine::GUILayoutOptions options) { engine::GUILayout::BeginHorizontal(options); }
    GUIHorizontal(engine::GUIStyle style, engine::GUILayoutOptions options) {
        engine::GUILayout::BeginHorizontal(style, options);
    }
    GUIHorizontal(engine::GUIContent content, engine::GUIStyle style, engine::GUILayoutOptions options) {
        engine::GUILayout::BeginHorizontal(content, style, options);
    }
    ~GUIHorizontal() override { Dispose(); }

private:
    void Close() override { engine::GUILayout::EndHorizontal(); }
};

class GUIVertical final : public DisposableScope {
public:
    GUIVertical() { engine::GUILayout::BeginVertical(); }
    explicit GUIVertical(engine::GUILayoutOptions options) { engine::GUILayout::BeginVertical(options); }
    GUIVertical(engine::GUIStyle style, engine::GUILayoutOptions options) {
        engine::GUILayout::BeginVertical(style, options);
    }
    GUIVertical(engine::GUIContent content, engine::GUIStyle style, engine::GUILayoutOptions options) {
        engine::GUILayout::BeginVertical(content, style, options);
    }
    ~GUIVertical() override { Dispose(); }

private:
    void Close() override { engine::GUILayout::EndVertical(); }
};

class GUIScrollView final : public DisposableScope {
public:
    // The group is opened in the initializer, because the begin call returns the scroll position
    // to keep. The caller reads it with Scroll and passes it to the next frame's scope, or the
    // view does not keep its place.
    GUIScrollView(engine::Vector2 scrollPosition, engine::GUILayoutOptions options)
        : m_scroll(engine::GUILayout::BeginScrollView(scrollPosition, options)) {}
    GUIScrollView(engine::Vector2 scrollPosition, engine::GUIStyle style, engine::GUILayoutOptions options)
        : m_scroll(engine::GUILayout::BeginScrollView(scrollPosition, style, options)) {}
    GUIScrollView(engine::Vector2 scrollPosition, engine::GUIStyle horizontalScrollbar,
                  engine::GUIStyle verticalScrollbar, engine::GUILayoutOptions options)
        : m_scroll(
              engine::GUILayout::BeginScrollView(scrollPosition, horizontalScrollbar, verticalScrollbar, options)) {}
    ~GUIScrollView() override { Dispose(); }

    // Where the view was scrolled to when it began.
    engine::Vector2 Scroll() const { return m_scroll; }
    // Changes only the value that Scroll returns; the view already begun is not told.
    void SetScroll(engine::Vector2 scroll) { m_scroll = scroll; }

private:
    void Close() override { engine::GUILayout::EndScrollView(); }
    engine::Vector2 m_scroll;
};

// The base of the colour scopes: the colour they put back.
class InternalColor : public DisposableScope {
public:
    engine::Color previousColor() const { return m_previousColor; }

protected:
    // Derived scopes read the current colour in the argument to this constructor, which runs
    // before their body sets the new one. Swapping the two would save the new colour and restore
    // nothing.
    explicit InternalColor(engine::Color previous) : m_previousColor(previous) {}
    void Close() override {}

    engine::Color m_previousColor;
};

class GUIColor final : public InternalColor {
public:
    // With white current, an outer red and an inner blue scope save white and red; ending inner
    // first puts back red, then white. Ending outer first would leave red behind.
    explicit GUIColor(engine::Color color) : InternalColor(engine::GUI::color()) { engine::GUI::SetColor(color); }
    ~GUIColor() override { Dispose(); }

private:
    void Close() override { engine::GUI::SetColor(m_previousColor); }
};

class GUIBackgroundColor final : public InternalColor {
public:
    explicit GUIBackgroundColor(engine::Color color) : InternalColor(engine::GUI::backgroundColor()) {
        engine::GUI::SetBackgroundColor(color);
    }
    ~GUIBackgroundColor() override { Dispose(); }

private:
    void Close() override { engine::GUI::SetBackgroundColor(m_previousColor); }
};

class GUIContentColor final : public InternalColor {
public:
    explicit GUIContentColor(engine::Color color) : InternalColor(engine::GUI::contentColor()) {
        engine::GUI::SetContentColor(color);
    }
    ~GUIContentColor() override { Dispose(); }

private:
    void Close() override { engine::GUI::SetContentColor(m_previousColor); }
};

class GizmosColor final : public InternalColor {
public:
    explicit GizmosColor(engine::Color color);
    ~GizmosColor() override { Dispose(); }

private:
    void Close() override;
};

class GUIDepth final : public DisposableScope {
public:
    // The old depth is saved in the initializer, before the body replaces it.
    explicit GUIDepth(int32_t depth) : _previousDepth(engine::GUI::depth()) { engine::GUI::SetDepth(depth); }
    ~GUIDepth() override { Dispose(); }

private:
    void Close() override { engine::GUI::SetDepth(_previousDepth); }
    int32_t _previousDepth;
};

class GUIEnable final : public DisposableScope {
public:
    // Sets the state as given and does not combine it with the outer one: GUIEnable(true) inside a
    // disabled scope enables its controls until it ends.
    explicit GUIEnable(bool state) : PreviousState(engine::GUI::enabled()) { engine::GUI::SetEnabled(state); }
    ~GUIEnable() override { Dispose(); }

    // Const, so what Close puts back cannot be altered while the scope is open.
    const bool PreviousState;

private:
    void Close() override { engine::GUI::SetEnabled(PreviousState); }
};

} // namespace Debugging
