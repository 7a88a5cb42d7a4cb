#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/input/EventSystem.h"

#include <string>
#include <string_view>
#include <vector>

// What tests and the automated player ask of the interface. Everything here settles
// the layout first and reads; nothing changes state. Objects are found whether
// active or not, so that their state can be told:
//  - active: the object is active in the hierarchy;
//  - enabled: its widget, its collider and the components that hear touches are all
//    enabled;
//  - clipped: its centre lies outside the clip region of a panel above it;
//  - covered: a tap at its centre reaches another object (one that is neither the
//    object itself nor above or beneath it in its tree).
// Screen rectangles are pixels from the bottom-left, as the event camera that sees
// the object's layer shows it; without such a camera they are empty.
namespace engine::ui {

class Label;

struct ElementState {
    GameObject* object = nullptr;
    std::string path;
    Rect screenRect;
    Vector2 screenCenter;
    bool onScreen = false; // an event camera sees its layer
    bool active = false;
    bool enabled = false;
    bool clipped = false;
    bool covered = false;
};

class Query {
public:
    // "Root/Child/Grandchild" from any scene root.
    static GameObject* FindByPath(std::string_view path);
    // Depth-first from the roots in creation order.
    static std::vector<GameObject*> FindByName(std::string_view name);
    static std::vector<Label*> FindByLabelKey(std::string_view key);
    // Labels whose printed text (no markup) is exactly this.
    static std::vector<Label*> FindByLabelText(std::string_view text);
    template <class T>
    static std::vector<T*> FindByComponent();

    static std::string PathOf(const GameObject& object);
    // Its widget's rectangle, else its collider's box, else its position.
    static Rect ScreenRect(const GameObject& object);
    static Vector2 ScreenCenter(const GameObject& object);
    static bool IsActive(const GameObject& object) { return object.activeInHierarchy(); }
    static bool IsEnabled(const GameObject& object);
    static bool IsClipped(const GameObject& object);
    static bool IsCovered(const GameObject& object);
    static ElementState Describe(const GameObject& object);

    // What a tap at the screen pixel would reach.
    static Hit HitTest(float x, float y) { return EventSystem::HitTest({x, y}); }

    // The labels of the immediate-mode buttons the last GUI pass drew (engine/gui/GUI.h),
    // in drawing order, and a tap on one by its label, taken by the next pass: false
    // when no enabled button of that label was drawn.
    static std::vector<std::string> GuiButtons();
    static bool PressGuiButton(std::string_view label);

    // The tree as text, one object a line (two spaces of indent a level): the name,
    // "(inactive)" when so, what each toolkit component says of itself, and the
    // screen rectangle of objects with a widget or a collider.
    static std::string Dump(const GameObject& root);
    // Every tree that holds an interface root.
    static std::string DumpAll();

private:
    static void Roots(std::vector<GameObject*>& out);
};

template <class T>
std::vector<T*> Query::FindByComponent() {
    std::vector<GameObject*> roots;
    Roots(roots);
    std::vector<T*> out;
    for (GameObject* root : roots)
        root->GetComponentsInChildren<T>(out, true);
    return out;
}

} // namespace engine::ui
