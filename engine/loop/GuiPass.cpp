/*
 * Keeps one list of behaviours with their GUI callbacks and calls them in registration order
 * between GUI::BeginPass and GUI::EndPass. Removal only nulls an entry's owner, and Run erases
 * such entries after its loop.
 */
#include "engine/loop/GuiPass.h"

#include "engine/gui/GUI.h"

#include "engine/loop/Debug.h"
#include "engine/scene/Behaviour.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace engine {

namespace {
struct Entry {
    Behaviour* owner;
    std::function<void()> callback;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void GuiPass::Add(Behaviour& owner, std::function<void()> callback) {
    auto& entries = Entries();
    for (Entry& e : entries)
        if (e.owner == &owner) {
            e.callback = std::move(callback);
            return;
        }
    entries.push_back({&owner, std::move(callback)});
}

void GuiPass::Remove(Behaviour& owner) {
    // Nulled, not erased: Run may be iterating.
    for (Entry& e : Entries())
        if (e.owner == &owner) e.owner = nullptr;
}

void GuiPass::Run() {
    GUI::BeginPass();
    auto& entries = Entries();
    // Fixed before the loop, so a behaviour first registered during the pass is called from the
    // next one on.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].owner) continue;
        // Copied because the callback may call Add, which can move the entries or replace this
        // very function while it runs.
        std::function<void()> callback = entries[i].callback;
        try {
            callback();
        } catch (const std::exception& e) {
            Debug::LogException(e, entries[i].owner);
        }
    }
    std::erase_if(entries, [](const Entry& e) { return e.owner == nullptr; });
    GUI::EndPass();
}

void GuiPass::Clear() {
    Entries().clear();
    GUI::ResetForTests();
}

} // namespace engine
