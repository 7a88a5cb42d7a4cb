#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The screen controller's screens: the cache of loaded instances (one per name,
// copied asleep from "Prefabs/Screens/" or "Prefabs/Popups/" + name and hidden until
// shown), the stack of screen names (the last is the screen the player sees; a name
// is in it at most once) and the run-end copies made ahead of their first use. What
// showing a screen sets off (background, top bar, events) the controller does, asked
// through Host. Part of UIScreenController; main thread only.
class UIScreen;

class ScreenStack {
public:
    static constexpr std::string_view kScreenResourcePath = "Prefabs/Screens/";
    static constexpr std::string_view kPopupResourcePath = "Prefabs/Popups/";
    enum class Layer { Background, Screens, Popups };

    class Host {
    public:
        virtual ~Host() = default;
        // The screen is on top of the stack now and is to be shown.
        virtual void ShowScreen(const std::string& screenName, UIScreen& screen) = 0;
    };

    // The controller's layers the copies are made under.
    struct Layers {
        const engine::Ref<engine::GameObject>& background;
        const engine::Ref<engine::GameObject>& screens;
        const engine::Ref<engine::GameObject>& popups;
    };

    // The context names the object the load errors are logged for.
    ScreenStack(Host& host, const engine::Object& context, Layers layers)
        : m_host(host), m_context(context), m_layers(layers) {}
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    // On the stack already: unwound to it. Otherwise loaded when needed and pushed
    // over the top, which is hidden. None when it cannot be loaded.
    UIScreen* Activate(std::string_view screenName);
    // The top name popped and its screen hidden; empty with an empty stack.
    std::string PopAndHideTop();
    // Loads the template under the layer: from the popup folder for the popup layer,
    // else from the screen folder. None (logged) without a template.
    UIScreen* Load(std::string_view screenName, Layer layer);
    // See UIScreenController::PrepareRunEndAssets.
    void PrepareRunEndAssets();
    // The screens the keep test refuses hidden and destroyed; the stack emptied.
    void DestroyCachedExcept(const std::function<bool(const std::string&, const UIScreen&)>& keep);

    UIScreen* Get(std::string_view screenName) const;
    UIScreen* Top() const;
    std::string TopName() const;
    int32_t CachedCount() const { return static_cast<int32_t>(m_cached.size()); }
    const std::vector<std::string>& names() const { return m_stack; }

    // Names become resource paths: only letters, digits and underscores (an error
    // names any other).
    static bool IsLoadableName(std::string_view name);
    // The last entry (Pop removes it), the first (Dequeue removes it); the empty
    // text for an empty list.
    static std::string Peek(const std::vector<std::string>& list);
    static std::string Pop(std::vector<std::string>& list);
    static std::string QueuePeek(const std::vector<std::string>& list);
    static std::string Dequeue(std::vector<std::string>& list);

private:
    // The template's copy under the layer, switched off and named as the screen; none
    // (logged) without a template.
    engine::GameObject* CopyTemplate(std::string_view screenName, Layer layer);
    void UnwindTo(std::vector<std::string>::iterator firstAbove);

    struct MadeAhead {
        std::string name;
        Layer layer;
        engine::Ref<engine::GameObject> copy;
    };

    Host& m_host;
    const engine::Object& m_context;
    Layers m_layers;
    std::map<std::string, engine::Ref<UIScreen>, std::less<>> m_cached;
    std::vector<std::string> m_stack;
    std::vector<MadeAhead> m_madeAhead;
};
