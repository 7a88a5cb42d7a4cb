#pragma once
// The toolkit's registries; only the toolkit's own sources include this.
#include "engine/scene/Object.h"
#include "engine/ui/core/DrawCall.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
}

namespace engine::ui {

class BoxCollider;
class EventCamera;
class Panel;
class Root;
class Widget;

namespace detail {

// A widget about to be drawn, with what orders it among the others.
struct DrawEntry {
    int32_t panelOrder;
    int32_t depth;
    std::string_view name;
    const void* key;
    int32_t id;
    Widget* widget;
};

// A list in the order items joined it, which an item joins and leaves in constant
// time: the item keeps its place in `slot` (-1 outside the list), a leaver leaves a
// hole, and the holes are closed up, in order, once they outnumber the items.
template <class T>
class OrderedSlots {
public:
    void Add(T* item, int32_t& slot) {
        if (slot >= 0) return;
        slot = static_cast<int32_t>(m_items.size());
        m_items.push_back({item, &slot});
    }
    void Remove(int32_t& slot) {
        if (slot < 0) return;
        m_items[static_cast<size_t>(slot)] = {};
        slot = -1;
        ++m_holes;
        if (m_holes * 2 > m_items.size()) CloseHoles();
    }
    // The items in the order they joined.
    template <class F>
    void ForEach(F&& visit) const {
        for (const Entry& entry : m_items)
            if (entry.item) visit(entry.item);
    }

private:
    struct Entry {
        T* item = nullptr;
        int32_t* slot = nullptr;
    };
    void CloseHoles() {
        size_t kept = 0;
        for (const Entry& entry : m_items) {
            if (!entry.item) continue;
            *entry.slot = static_cast<int32_t>(kept);
            m_items[kept++] = entry;
        }
        m_items.resize(kept);
        m_holes = 0;
    }

    std::vector<Entry> m_items;
    size_t m_holes = 0;
};

struct ToolkitState {
    std::vector<Widget*> widgets; // unordered (slot per widget)
    std::vector<Root*> roots;     // enable order
    OrderedSlots<Panel> panels;   // enable order
    std::vector<Panel*> sortedPanels;
    std::vector<EventCamera*> cameras; // enable order
    std::vector<EventCamera*> sortedCameras;
    std::vector<BoxCollider*> colliders; // enable order
    std::vector<Ref<Behaviour>> layoutRequests;
    std::vector<Ref<Behaviour>> layoutScratch;
    int32_t runningTweens = 0;
    int32_t movingScrollViews = 0;
    uint64_t settlePass = 0;
    std::vector<DrawCall> drawCalls; // only the first drawCallCount are current
    size_t drawCallCount = 0;
    std::vector<DrawEntry> drawEntries;
    uint64_t drawCallsPass = ~uint64_t{0};
    int64_t settleCount = 0;
    int64_t anchorCycles = 0; // anchors that met themselves again while being applied
    bool settling = false;
};

ToolkitState& State();

// Makes `current` the control whose callbacks run for the scope, then puts back the
// one before: a callback may press another control.
template <class Control>
class CurrentControl {
public:
    CurrentControl(Control*& current, Control* control) : m_current(current), m_previous(current) { current = control; }
    ~CurrentControl() { m_current = m_previous; }
    CurrentControl(const CurrentControl&) = delete;
    CurrentControl& operator=(const CurrentControl&) = delete;

private:
    Control*& m_current;
    Control* m_previous;
};

// Counts a running tween or spring among the running tweens once, and lets it go once.
void CountRunningTween(bool& counted, bool running);

// alpha times that of every First and Second component from `own` up, each level's
// First before its Second; own's First is left out, its alpha being where one starts.
template <class First, class Second, class Node>
float AlphaUpwards(const Node* own, float alpha) {
    for (const Node* t = own; t; t = t->parent()) {
        const auto* go = t->gameObject();
        if (t != own)
            if (const First* first = go->template GetComponent<First>()) alpha *= first->alpha();
        if (const Second* second = go->template GetComponent<Second>()) alpha *= second->alpha();
    }
    return alpha;
}

// Ordered lists: add once, remove keeping the order of the rest.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    for (T* existing : list)
        if (existing == item) return;
    list.push_back(item);
}
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == item) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Sorts a short list in place, keeping the order of equals; unlike std::stable_sort
// it takes no buffer from the heap (these lists are sorted every frame).
template <class T, class Less>
void StableSortInPlace(std::vector<T*>& list, Less less) {
    for (size_t i = 1; i < list.size(); ++i) {
        T* item = list[i];
        size_t j = i;
        for (; j > 0 && less(item, list[j - 1]); --j)
            list[j] = list[j - 1];
        list[j] = item;
    }
}

// Runs a component callback; an exception is logged and the caller goes on.
template <class F>
void Shielded(const Object* context, F&& call);

} // namespace detail
} // namespace engine::ui

#include "engine/loop/Debug.h"

#include <exception>

namespace engine::ui::detail {

template <class F>
void Shielded(const Object* context, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e, context);
    } catch (...) {
        Debug::LogError("[UI] unknown exception in an interface callback", context);
    }
}

} // namespace engine::ui::detail
