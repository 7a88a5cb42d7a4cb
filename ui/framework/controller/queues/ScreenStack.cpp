/*
 * Keeps a cache of loaded screens by name and a stack of names, and moves both in step. Activate
 * looks in the cache, loads on a miss, hides the old top and hands the new one to the host to
 * show. Load takes a copy made ahead when there is one and otherwise copies the template. The
 * stack holds names, not pointers, so each use goes back through Get, which gives null for a
 * screen that is no longer there.
 */
#include "ui/framework/controller/queues/ScreenStack.h"

#include "engine/resources/Resources.h"
#include "engine/scene/AsleepCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Atlas.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

} // namespace

UIScreen* ScreenStack::Activate(std::string_view screenName) {
    const std::string name(screenName);
    UIScreen* screen = Get(name);
    // With the stack A, B, C and A asked for, the reverse search finds A and its base() points one
    // past it, at B. B and C are therefore unwound and A is left on top.
    const auto stacked = std::find(m_stack.rbegin(), m_stack.rend(), name);
    if (screen && stacked != m_stack.rend()) {
        UnwindTo(stacked.base());
        m_host.ShowScreen(name, *screen);
        return screen;
    }
    // Loading comes before the old top is hidden, so a failed load leaves the stack and the
    // visible screen as they were.
    if (!screen) {
        screen = Load(name, Layer::Screens);
        if (!screen) return nullptr;
    }
    // Must run before the push: Top() reads the last name, which afterwards is the new screen's.
    if (UIScreen* top = Top()) top->HideIfActive();
    m_stack.push_back(name);
    m_host.ShowScreen(name, *screen);
    return screen;
}

void ScreenStack::UnwindTo(std::vector<std::string>::iterator firstAbove) {
    // What lies above goes, bottom to top; nothing is added.
    const std::vector<std::string> above(firstAbove, m_stack.end());
    // The names are copied out first because the erase destroys them, and Get still needs them to
    // find the screens to hide.
    m_stack.erase(firstAbove, m_stack.end());
    for (const std::string& aboveName : above)
        if (UIScreen* aboveScreen = Get(aboveName)) aboveScreen->HideIfActive();
}

std::string ScreenStack::PopAndHideTop() {
    const std::string removed = Pop(m_stack);
    if (UIScreen* screen = Get(removed)) screen->HideIfActive();
    return removed;
}

bool ScreenStack::IsLoadableName(std::string_view name) {
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain)
        SDebug::LogError("[UIScreenController] Refused the screen name \"" + std::string(name) +
                         "\": a name is letters, digits and underscores");
    return plain;
}

// A popup loaded here enters the same cache as the screens but not the stack; only Activate pushes
// names.
UIScreen* ScreenStack::Load(std::string_view screenName, Layer layer) {
    if (!IsLoadableName(screenName)) return nullptr;
    engine::GameObject* instance = nullptr;
    const auto ahead = std::find_if(m_madeAhead.begin(), m_madeAhead.end(), [&](const MadeAhead& made) {
        return made.name == screenName && made.layer == layer;
    });
    if (ahead != m_madeAhead.end()) {
        instance = ahead->copy.get();
        // The entry is used up even when its copy has gone in the meantime; the null instance then
        // falls through to a fresh copy.
        m_madeAhead.erase(ahead);
    }
    if (!instance) instance = CopyTemplate(screenName, layer);
    if (!instance) return nullptr;
    UIScreen* screen = instance->GetComponent<UIScreen>();
    screen->screenName = std::string(screenName);
    // Cached before it is initialized, so a lookup by name during InitializeScreen already finds
    // it.
    m_cached[std::string(screenName)] = screen;
    screen->InitializeScreen();
    return screen;
}

engine::GameObject* ScreenStack::CopyTemplate(std::string_view screenName, Layer layer) {
    const bool popup = layer == Layer::Popups;
    const std::string path = std::string(popup ? kPopupResourcePath : kScreenResourcePath) + std::string(screenName);
    engine::GameObject* screenTemplate = engine::Resources::LoadTemplate(path);
    // A template without a UIScreen is refused here, which is why callers use the copy's
    // GetComponent result unchecked.
    if (!screenTemplate || !screenTemplate->GetComponent<UIScreen>()) {
        SDebug::LogError("Attempted to load invalid screenName: " + std::string(screenName), &m_context);
        return nullptr;
    }
    // The background layer differs from the screens only in its parent; both read from the screen
    // folder.
    const engine::GameObject* parent = (layer == Layer::Popups       ? m_layers.popups
                                        : layer == Layer::Background ? m_layers.background
                                                                     : m_layers.screens)
                                           .get();
    // Asleep, so that nothing of it wakes before it is shown.
    engine::GameObject* instance = engine::InstantiateAsleep(screenTemplate, parent ? parent->transform() : nullptr);
    engine::Transform* t = instance->transform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
    std::string objectName = instance->name();
    // "Shop(Clone)" becomes "Shop"; a name without the suffix stays as it is.
    if (const size_t clone = objectName.find(kCloneSuffix); clone != std::string::npos)
        objectName.erase(clone, kCloneSuffix.size());
    instance->SetName(objectName);
    return instance;
}

// The copies go into m_madeAhead and not into the cache, so Get does not report them until Load
// takes them over and initializes them. A screen already cached is skipped.
void ScreenStack::PrepareRunEndAssets() {
    const std::pair<std::string_view, Layer> runEnd[] = {{UIScreens::GAMEOVER_SCREEN, Layer::Screens},
                                                         {UIScreens::CELEBRATION_POPUP, Layer::Popups}};
    for (const auto& [name, layer] : runEnd)
        if (!Get(name))
            if (engine::GameObject* copy = CopyTemplate(name, layer)) {
                m_madeAhead.push_back({std::string(name), layer, copy});
                copy->GetComponent<UIScreen>()->MakeParts();
                // Woken and put back to sleep within this call, so no frame sees it and the
                // game over's frame only re-enables it: a first waking costs that frame more.
                if (name == UIScreens::GAMEOVER_SCREEN) {
                    copy->SetActive(true);
                    copy->SetActive(false);
                }
            }
    // The coin box the celebration popup makes as it is first set up.
    engine::Resources::LoadTemplate(UIScreen::kCoinboxTemplate);
    engine::ui::Atlas::LoadShipped();
}

// Kept screens leave the stack too, so the next Activate of one finds it cached but not stacked
// and pushes it again without loading.
void ScreenStack::DestroyCachedExcept(const std::function<bool(const std::string&, const UIScreen&)>& keep) {
    std::map<std::string, engine::Ref<UIScreen>, std::less<>> kept;
    for (auto& [name, ref] : m_cached) {
        UIScreen* screen = ref.get();
        // Entries whose screen no longer exists are dropped without asking the keep test.
        if (!screen) continue;
        if (keep(name, *screen)) {
            kept.emplace(name, ref);
            continue;
        }
        screen->HideIfActive();
        engine::Destroy(screen->gameObject());
    }
    m_cached = std::move(kept);
    m_stack.clear();
}

UIScreen* ScreenStack::Get(std::string_view screenName) const {
    const auto it = m_cached.find(screenName);
    return it == m_cached.end() ? nullptr : it->second.get();
}

// Null for an empty stack and also when the top name's screen is gone; TopName still gives the
// name in that case.
UIScreen* ScreenStack::Top() const {
    return m_stack.empty() ? nullptr : Get(m_stack.back());
}

std::string ScreenStack::TopName() const {
    return Peek(m_stack);
}

std::string ScreenStack::Peek(const std::vector<std::string>& list) {
    return list.empty() ? std::string() : list.back();
}

std::string ScreenStack::Pop(std::vector<std::string>& list) {
    if (list.empty()) return {};
    std::string last = std::move(list.back());
    list.pop_back();
    return last;
}

std::string ScreenStack::QueuePeek(const std::vector<std::string>& list) {
    return list.empty() ? std::string() : list.front();
}

std::string ScreenStack::Dequeue(std::vector<std::string>& list) {
    if (list.empty()) return {};
    std::string first = std::move(list.front());
    list.erase(list.begin());
    return first;
}
