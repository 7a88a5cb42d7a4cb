/*
 * Runs the object world frame by frame: it builds, clones, activates and destroys objects and
 * calls their behaviours in a fixed order. Enable enters a behaviour in the frame lists and queues
 * its Start; Disable blanks its slots, and CompactLists closes the gaps late in Frame. Destroy
 * requests wait in pendingDestroy until the frame's callbacks are done. The state sits in one
 * EngineCore that this code does not lock, and Engine and Time are thin views of it. Callbacks may
 * re-enter most of these methods, which is why flags are set before calls and loops go by index.
 */
#include "engine/loop/Engine.h"
#include "engine/resources/DeviceFlush.h"

#include "engine/input/Input.h"
#include "engine/loop/Debug.h"
#include "engine/loop/EngineCore.h"
#include "engine/loop/GuiPass.h"
#include "engine/loop/MainThread.h"
#include "engine/loop/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/physics/Collider.h"
#include "engine/resources/AssetBundle.h"
#include "engine/scene/Census.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Toolkit.h"
#include "engine/web/WebRequest.h"

#include <algorithm>

namespace engine {

// Enable tests m_callbacks with 1 << k, where k is also the list index. If either enum were
// reordered alone, behaviours would land in the wrong list; this stops the build instead.
static_assert(Behaviour::kUpdate == 1 << static_cast<int>(FrameList::Update) &&
              Behaviour::kLateUpdate == 1 << static_cast<int>(FrameList::LateUpdate) &&
              Behaviour::kFixedUpdate == 1 << static_cast<int>(FrameList::FixedUpdate));

namespace {

constexpr size_t kClonedChildrenRoom = 4;

// Runs one callback; an exception is logged and the frame goes on.
template <class F>
void Call(Behaviour& b, F&& f) {
    try {
        f(b);
    } catch (const std::exception& e) {
        Debug::LogException(e, &b);
    } catch (...) {
        Debug::LogError("unknown exception in a behaviour callback", &b);
    }
}

} // namespace

EngineCore& EngineCore::Get() {
    static EngineCore core;
    return core;
}

EngineCore::EngineCore() {
    // Kept outside the scenes list, so clearing that list does not free it; Reset just empties its
    // roots.
    persistentScene = std::make_unique<Scene>();
    persistentScene->m_name = "DontDestroyOnLoad";
    persistentScene->m_handle = -1;
    persistentScene->m_loaded = true;
}

namespace detail {
const std::vector<std::unique_ptr<GameObject>>& AllObjects() {
    return EngineCore::Get().objects;
}
} // namespace detail

Scene* EngineCore::EnsureDefaultScene() {
    if (!activeScene) {
        auto scene = std::make_unique<Scene>();
        scene->m_name = "Untitled";
        scene->m_handle = nextSceneHandle++;
        scene->m_loaded = true;
        // The scene lives on the heap, so this pointer stays good after the move and when the
        // vector grows.
        activeScene = scene.get();
        scenes.push_back(std::move(scene));
    }
    return activeScene;
}

// Makes an object whose first component is its transform. An asset gets no scene and is never
// active in the hierarchy, so its behaviours receive no callbacks.
GameObject* EngineCore::NewObject(std::string name, bool asset) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = raw;
    transform->m_transform = transform.get();
    transform->m_typeId = detail::ComponentTypeId<Transform>();
    raw->m_transform = transform.get();
    raw->m_components.push_back(std::move(transform));
    raw->m_asset = asset;
    raw->m_activeInHierarchy = !asset;
    // m_index is the object's position in objects: with seven entries there, the new one gets 7.
    // DestroyNow finds the owning slot through it, and CompactLists rewrites it.
    raw->m_index = static_cast<int32_t>(objects.size());
    objects.push_back(std::move(go));
    if (!asset) {
        // While a scene is being built its objects go there, even if another scene is active.
        Scene* scene = buildingScene ? buildingScene : EnsureDefaultScene();
        raw->m_scene = scene;
        scene->m_roots.push_back(raw);
    }
    return raw;
}

// On an inactive owner the component is just stored; Awake and OnEnable then wait until Awaken
// runs for that object.
void EngineCore::Attach(GameObject& owner, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = &owner;
    raw->m_transform = owner.m_transform;
    owner.m_components.push_back(std::move(component));
    if (!owner.m_asset) census::NoteCreated(raw->m_typeId);
    if (dynamic_cast<Collider*>(raw)) detail::ContactCollidersChanged();
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b || !owner.m_activeInHierarchy) return;
    if (!b->m_awoken) {
        // Set before the call, so an Awake that switches its own object off and on does not run a
        // second time.
        b->m_awoken = true;
        Call(*b, [](Behaviour& x) { x.Awake(); });
    }
    // Tested again because Awake may have disabled the behaviour, deactivated the object or asked
    // for its destruction.
    if (b->m_enabled && owner.m_activeInHierarchy && !b->IsDestroyRequested()) Enable(*b);
}

// Does nothing if the behaviour is already live, so Attach and Awaken can both reach it without
// listing it twice.
void EngineCore::Enable(Behaviour& b) {
    if (b.m_live) return;
    b.m_live = true;
    for (size_t k = 0; k < kFrameListCount; ++k) {
        if (b.m_callbacks & (1 << k)) {
            // The order check is skipped when no execution order is set or the list is already due
            // for sorting.
            if (ExecutionOrder::Any() && !listsUnordered[k]) {
                // Lists stay sorted by order; appending below the last entry breaks that.
                auto last = std::find_if(lists[k].rbegin(), lists[k].rend(), [](Behaviour* x) { return x; });
                // If the last live entry has order 100 and this one 50, the list is marked and
                // RunList sorts it before its next run.
                if (last != lists[k].rend() && ExecutionOrder::Of(b) < ExecutionOrder::Of(**last))
                    listsUnordered[k] = true;
            }
            b.m_slots[k] = static_cast<int32_t>(lists[k].size());
            lists[k].push_back(&b);
        }
    }
    // m_started stays set for life, so enabling again does not repeat Start. m_startQueued
    // prevents a second entry when a behaviour is toggled before its Start.
    if (!b.m_started && !b.m_startQueued) {
        b.m_startQueued = true;
        pendingStart.push_back(&b);
    }
    // Comes last, so an OnEnable that disables its own behaviour finds the slots already filled
    // in.
    Call(b, [](Behaviour& x) { x.OnEnable(); });
}

void EngineCore::Disable(Behaviour& b) {
    if (!b.m_live) return;
    b.m_live = false;
    for (size_t k = 0; k < kFrameListCount; ++k) {
        if (b.m_slots[k] >= 0) {
            // The slot is blanked, not erased: RunList may be walking this list, and the other
            // behaviours' m_slots must keep pointing at their own entries.
            lists[k][static_cast<size_t>(b.m_slots[k])] = nullptr;
            b.m_slots[k] = -1;
            listsDirty[k] = true;
        }
    }
    Call(b, [](Behaviour& x) { x.OnDisable(); });
}

void EngineCore::Awaken(GameObject& object) {
    // Index loop: callbacks may add components to this object.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        auto* b = detail::ComponentCast<Behaviour>(object.m_components[i].get());
        if (!b || b->IsDestroyRequested()) continue;
        if (!b->m_awoken) {
            b->m_awoken = true;
            Call(*b, [](Behaviour& x) { x.Awake(); });
        }
        // The activity is read afresh, as an Awake in this loop may have switched the object off.
        if (b->m_enabled && object.m_activeInHierarchy) Enable(*b);
    }
}

void EngineCore::PropagateActive(GameObject& object, bool parentActive) {
    bool now = parentActive && object.m_activeSelf && !object.m_asset;
    // Below this object the state depends on this value and on the children's own flags, so an
    // unchanged value means the subtree needs no visit.
    if (now == object.m_activeInHierarchy) return;
    // Stored before any callback runs, so callbacks see the new state.
    object.m_activeInHierarchy = now;
    // Only a collider's own object going live or not changes the contact list; most
    // objects switched in a run (coin models, effects, widgets) hold none.
    for (const auto& c : object.m_components)
        if (detail::ComponentCast<Collider>(c.get())) {
            detail::ContactCollidersChanged();
            break;
        }
    if (now) {
        Awaken(object);
    } else {
        for (size_t i = 0; i < object.m_components.size(); ++i) {
            if (auto* b = detail::ComponentCast<Behaviour>(object.m_components[i].get())) {
                Disable(*b);
                // Deactivation stops the behaviour's routines as well. Disable does not do this
                // itself, so SetEnabled does not ask for it.
                Routines::StopAll(b);
            }
        }
    }
    Transform* t = object.m_transform;
    // Children come after their parent. The flag is read again for each child because callbacks
    // above may have changed it, and the index loop allows for children being added.
    for (size_t i = 0; i < t->m_children.size(); ++i)
        PropagateActive(*t->m_children[i]->gameObject(), object.m_activeInHierarchy);
}

void EngineCore::SetActive(GameObject& object, bool active) {
    if (object.m_activeSelf == active) return;
    object.m_activeSelf = active;
    Transform* parent = object.m_transform->m_parent;
    // A root counts as having an active parent unless it is an asset. Under an inactive parent,
    // the new m_activeSelf is recorded and takes effect when the parent goes live.
    bool parentActive = parent ? parent->gameObject()->m_activeInHierarchy : !object.m_asset;
    PropagateActive(object, parentActive);
}

void EngineCore::SetEnabled(Behaviour& b, bool enabled) {
    if (b.m_enabled == enabled) return;
    b.m_enabled = enabled;
    GameObject* owner = b.gameObject();
    // On an inactive object just the flag changes; Awaken reads it later.
    if (!owner || !owner->m_activeInHierarchy) return;
    if (enabled)
        Enable(b);
    else
        Disable(b);
}

// Works from the new parent, so m_parent must already be updated when this is called.
void EngineCore::OnParentChanged(GameObject& object) {
    Transform* parent = object.m_transform->m_parent;
    bool parentActive = parent ? parent->gameObject()->m_activeInHierarchy : !object.m_asset;
    PropagateActive(object, parentActive);
}

// A null scene takes the object out of its scene's roots, which DestroyNow uses. Children are not
// visited.
void EngineCore::MoveToScene(GameObject& root, Scene* scene) {
    if (root.m_scene == scene) return;
    if (root.m_scene) std::erase(root.m_scene->m_roots, &root);
    root.m_scene = scene;
    if (scene) scene->m_roots.push_back(&root);
}

void EngineCore::SetRootIndex(GameObject& root, int32_t index) {
    Scene* scene = root.m_scene;
    if (!scene) return;
    auto& roots = scene->m_roots;
    auto it = std::find(roots.begin(), roots.end(), &root);
    if (it == roots.end()) return;
    roots.erase(it);
    // The index counts positions after the removal. With roots A, B, C, moving A to 2 leaves B, C
    // and inserts at the end: B, C, A. Values out of range go to the nearest end.
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(roots.size()));
    roots.insert(roots.begin() + index, &root);
}

void EngineCore::KeepAcrossLoads(GameObject& object) {
    if (object.m_asset) return;
    if (object.m_transform->m_parent) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects.", &object);
        return;
    }
    MoveToScene(object, persistentScene.get());
}

// Copies one object and, depth first, its children, entering each original with its copy in the
// map. The tree stays inactive throughout; Clone switches it on when it is complete.
GameObject* EngineCore::CloneTree(EngineCore& core, const GameObject& original, Transform* parent, CloneMap& map,
                                  std::vector<Component*>& clones) {
    GameObject* copy = core.NewObject(original.name(), false);
    copy->SetHideFlags(original.hideFlags());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    map.Add(&original, copy);
    // Children and the root start inactive so no callback runs on a half-built tree.
    core.SetActive(*copy, false);
    Transform* t = copy->transform();
    const Transform* source = original.transform();
    map.Add(source, t);
    t->SetLocalPosition(source->localPosition());
    t->SetLocalRotation(source->localRotation());
    t->SetLocalScale(source->localScale());
    if (parent) t->SetParent(parent, false);
    bool behaves = false;
    for (const auto& component : original.components()) {
        // NewObject has already made the transform, and its values were copied above.
        if (component.get() == source) continue;
        std::unique_ptr<Component> clone = component->m_cloner ? component->m_cloner(*component) : nullptr;
        if (!clone) {
            Debug::LogError("Instantiate: a component of '" + original.name() + "' cannot be copied", &original);
            continue;
        }
        // Clones do not pass through Attach, so this bookkeeping is carried over by hand. Without
        // m_cloner the copy could not be cloned again; without m_callbacks Enable would put it in
        // no frame list.
        clone->m_cloner = component->m_cloner;
        clone->m_typeId = component->m_typeId;
        census::NoteCreated(clone->m_typeId);
        if (auto* b = dynamic_cast<Behaviour*>(clone.get())) {
            b->m_callbacks = static_cast<const Behaviour*>(component.get())->m_callbacks;
            behaves = true;
        }
        map.Add(component.get(), clone.get());
        clones.push_back(clone.get());
        clone->m_gameObject = copy;
        clone->m_transform = copy->m_transform;
        copy->m_components.push_back(std::move(clone));
    }
    // A pooled copy with behaviours (a placeholder, a pickup spot, a section) gets its
    // children mid-run: room for a few is made now, while the pool fills.
    if (behaves && t->m_children.capacity() == 0) t->m_children.reserve(kClonedChildrenRoom);
    for (int32_t i = 0; i < source->childCount(); ++i) {
        GameObject* child = CloneTree(core, *source->GetChild(i)->gameObject(), t, map, clones);
        // The parent copy is still inactive, so this records the child's own flag and wakes
        // nothing.
        core.SetActive(*child, source->GetChild(i)->gameObject()->activeSelf());
    }
    return copy;
}

GameObject* EngineCore::Clone(const GameObject& original, Transform* parent) {
    CloneMap map;
    std::vector<Component*> clones;
    GameObject* root = CloneTree(*this, original, parent, map, clones);
    root->SetName(original.name() + "(Clone)");
    // Runs after the whole tree is mapped, so a component can look up copies anywhere in it, and
    // before activation, so Awake comes after OnInstantiated.
    for (Component* c : clones)
        c->OnInstantiated(map);
    // Uses the original's own flag, not its state in the hierarchy, so a copy of an asset can go
    // live.
    SetActive(*root, original.activeSelf());
    return root;
}

// Lists parents before their children; DestroyNow frees in reverse and relies on this.
void EngineCore::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.m_transform->m_children)
        CollectTree(*child->gameObject(), out);
}

void EngineCore::RequestDestroy(Object& object, float delay) {
    if (object.m_destroyRequested) return;
    if (dynamic_cast<Transform*>(&object)) {
        Debug::LogError("Destroying a transform is not allowed; destroy its object instead.", &object);
        return;
    }
    // A delayed request does not set the flag, so a later call can still ask for an earlier end.
    // Once the object is gone, ProcessDestroys drops the leftover entry.
    if (delay <= 0) object.m_destroyRequested = true;
    // The delay runs in scaled game time: 2.5 asked for at time 10 falls due at 12.5, and nothing
    // comes due while the time scale is 0.
    pendingDestroy.push_back(PendingDestroy{Ref<Object>(&object), time.time + std::max(0.0f, delay)});
}

void EngineCore::RemoveComponentNow(Component& component) {
    census::NoteGoing(component);
    GameObject* owner = component.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Disable(*b);
        // A behaviour that never had its Awake gets no OnDestroy either.
        if (b->m_awoken) Call(*b, [](Behaviour& x) { x.OnDestroy(); });
        Routines::StopAll(b);
        if (b->m_startQueued)
            std::replace(pendingStart.begin(), pendingStart.end(), b, static_cast<Behaviour*>(nullptr));
    }
    if (!owner) return;
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void EngineCore::DestroyNow(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Debug::LogError("Destroying a transform is not allowed; destroy its object instead.", &object);
            return;
        }
        component->m_destroyRequested = true;
        RemoveComponentNow(*component);
        return;
    }
    auto* root = dynamic_cast<GameObject*>(&object);
    // A negative index marks an object that is already being freed.
    if (!root || root->m_index < 0) return;
    if (destroyDepth == destroyTrees.size()) destroyTrees.emplace_back();
    // Each nesting level has its own scratch list, so a callback that destroys another object does
    // not overwrite the list being walked here. The lists keep their capacity for later use.
    std::vector<GameObject*>& tree = destroyTrees[destroyDepth++];
    tree.clear();
    struct Lent {
        size_t& depth;
        ~Lent() { --depth; }
    } lent{destroyDepth};
    CollectTree(*root, tree);
    if (census::Enabled())
        for (GameObject* go : tree)
            for (const auto& component : go->m_components)
                census::NoteGoing(*component);
    // The whole tree is flagged before the first callback, so none of them sees a part of it as
    // still staying.
    for (GameObject* go : tree)
        go->m_destroyRequested = true;
    // A separate pass, so the behaviours of the whole tree are disabled before the first OnDestroy
    // of the next loop.
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            if (auto* b = detail::ComponentCast<Behaviour>(go->m_components[i].get())) Disable(*b);
        }
    }
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            auto* b = detail::ComponentCast<Behaviour>(go->m_components[i].get());
            if (!b) continue;
            b->m_destroyRequested = true;
            if (b->m_awoken) Call(*b, [](Behaviour& x) { x.OnDestroy(); });
            Routines::StopAll(b);
            if (b->m_startQueued)
                std::replace(pendingStart.begin(), pendingStart.end(), b, static_cast<Behaviour*>(nullptr));
        }
    }
    // Unlinks the root while its transform still exists; otherwise the parent or the scene would
    // keep a dangling pointer.
    if (Transform* parent = root->m_transform->m_parent)
        parent->RemoveChild(root->m_transform);
    else
        MoveToScene(*root, nullptr);
    // Backwards, so children are freed before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        int32_t index = go->m_index;
        go->m_index = -1;
        // Leaves a null entry, so the other objects keep their m_index until CompactLists closes
        // the gap.
        objects[static_cast<size_t>(index)].reset();
        objectsDirty = true;
    }
}

void EngineCore::ProcessDestroys() {
    // Destroys may ask for more destroys; a few passes settle them.
    for (int pass = 0; pass < 8 && !pendingDestroy.empty(); ++pass) {
        bool any = false;
        // The size is read on each turn, so a request without delay made by a callback is met in
        // this same pass.
        for (size_t i = 0; i < pendingDestroy.size(); ++i) {
            if (pendingDestroy[i].dueTime > time.time) continue;
            // Moved out first: a callback may add requests and reallocate the vector. The -1 below
            // marks the entry as handled.
            Ref<Object> target = std::move(pendingDestroy[i].target);
            pendingDestroy[i].dueTime = -1;
            any = true;
            if (Object* o = target.get()) DestroyNow(*o);
        }
        std::erase_if(pendingDestroy, [](const PendingDestroy& p) { return p.dueTime < 0 || !p.target; });
        // Nothing was due, so what remains lies in the future.
        if (!any) break;
    }
}

void EngineCore::RunStarts() {
    while (!pendingStart.empty()) {
        // A Start may enable other behaviours, which join the emptied queue; the outer loop starts
        // them within this same call.
        startScratch.swap(pendingStart);
        for (size_t i = 0; i < startScratch.size(); ++i) {
            Behaviour* b = startScratch[i];
            if (!b) continue;
            b->m_startQueued = false;
            // A behaviour disabled while queued is passed over. Its queue flag is already cleared,
            // so the next Enable queues it again.
            if (b->m_live && !b->m_started) {
                b->m_started = true;
                Call(*b, [](Behaviour& x) { x.Start(); });
            }
        }
        startScratch.clear();
    }
}

// Drops the gaps, sorts by execution order and renumbers the slots. Equal orders keep their
// sequence. It moves entries, so it must not run while the list is being walked; RunList calls it
// before its loop.
void EngineCore::SortList(size_t k) {
    auto& list = lists[k];
    std::erase(list, nullptr);
    std::stable_sort(list.begin(), list.end(),
                     [](Behaviour* a, Behaviour* b) { return ExecutionOrder::Of(*a) < ExecutionOrder::Of(*b); });
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->m_slots[k] = static_cast<int32_t>(i);
    listsUnordered[k] = false;
    listsDirty[k] = false;
}

void EngineCore::RunList(FrameList which) {
    if (listsUnordered[static_cast<size_t>(which)]) SortList(static_cast<size_t>(which));
    auto& list = lists[static_cast<size_t>(which)];
    // Fixed at the start: if there are 10 entries and an Update enables an eleventh, that one
    // waits for the list's next run.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // Null entries were disabled since the last compaction. One enabled during Update gets no
        // LateUpdate in that frame, as its Start has not run yet.
        if (!b || !b->m_started) continue;
        switch (which) {
        case FrameList::Update:
            Call(*b, [](Behaviour& x) { x.Update(); });
            break;
        case FrameList::LateUpdate:
            Call(*b, [](Behaviour& x) { x.LateUpdate(); });
            break;
        case FrameList::FixedUpdate:
            Call(*b, [](Behaviour& x) { x.FixedUpdate(); });
            break;
        }
    }
}

// Closes the gaps and keeps the order: A, null, B becomes A, B, and B's slot goes from 2 to 1.
// Slots and positions must change together, or a later Disable would blank another behaviour's
// entry.
void EngineCore::CompactLists() {
    for (size_t k = 0; k < kFrameListCount; ++k) {
        if (!listsDirty[k]) continue;
        auto& list = lists[k];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->m_slots[k] = static_cast<int32_t>(out);
            list[out++] = list[i];
        }
        list.resize(out);
        listsDirty[k] = false;
    }
    if (objectsDirty) {
        size_t out = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            objects[i]->m_index = static_cast<int32_t>(out);
            if (out != i) objects[out] = std::move(objects[i]);
            ++out;
        }
        objects.resize(out);
        objectsDirty = false;
    }
}

void EngineCore::Broadcast(const std::function<void(Behaviour&)>& call) {
    broadcastScratch.clear();
    for (const auto& go : objects) {
        if (!go || !go->m_activeInHierarchy) continue;
        for (const auto& c : go->m_components)
            if (auto* b = detail::ComponentCast<Behaviour>(c.get()); b && b->m_live) broadcastScratch.push_back(b);
    }
    // Holding Refs lets a callback destroy later targets, which then read as null. The scratch
    // list is not used past this point, so a nested Broadcast may refill it.
    std::vector<Ref<Behaviour>> targets(broadcastScratch.begin(), broadcastScratch.end());
    for (const Ref<Behaviour>& target : targets) {
        if (Behaviour* b = target.get(); b && b->m_live) Call(*b, call);
    }
}

// Runs before this frame's Start and Update callbacks, so what is delivered here is in place for
// them.
void EngineCore::FrameServices() {
    Input::BeginFrame();
    NativeBridge::DeliverPending();
    MainThread::RunPosted();
    WebRequests::Advance();
    AssetBundle::AdvanceLoads();
}

void EngineCore::Frame() {
    MarkFrameThread(); // a durable write's flush here holds the frame
    TimeState& t = time;
    double now = Clock::Current().MonotonicSeconds();
    // A negative lastReal means no frame has run yet. The first frame then has a raw length of 0
    // unless Engine::Step has set the start beforehand.
    if (t.lastReal < 0) {
        t.lastReal = now;
        t.startReal = now;
    }
    // Never negative, even if the process clock was replaced by one that reads earlier.
    double raw = std::max(0.0, now - t.lastReal);
    t.lastReal = now;
    t.realtime = now - t.startReal;
    // With a capture rate of 30 a frame counts as 1/30 s however long it took. Otherwise the real
    // length is capped: with a maximum of 0.1, a stall of 3 s counts as 0.1 s, while realtime
    // still moves by 3.
    t.unscaledDeltaTime = t.captureFramerate > 0 ? 1.0f / static_cast<float>(t.captureFramerate)
                                                 : static_cast<float>(std::min<double>(raw, t.maximumDeltaTime));
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    ++t.frameCount;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;

    FrameServices();
    ProcessLoads();
    RunStarts();
    // The interface settles and takes its touches before game input reads them.
    ui::Toolkit::Frame();

    // Fixed steps catch up with game time; none run at time scale 0.
    float frameDelta = t.deltaTime;
    // With a step of 0.02, fixedTime 0.10 and time 0.15, steps run at 0.12 and 0.14; 0.16 is too
    // late, and the remaining 0.01 carries over. The small margin keeps rounding from delaying a
    // step that is exactly due.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-6) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // Inside a step deltaTime is the step length, so the same movement code works in either
        // callback; the frame's value is put back after the loop.
        t.deltaTime = t.fixedDeltaTime;
        RunList(FrameList::FixedUpdate);
        Physics::StepTriggers();
        Routines::Step(Routines::Phase::FixedUpdate);
        t.inFixedStep = false;
    }
    t.deltaTime = frameDelta;

    // Fixed steps may have enabled new behaviours. Without this second call RunList would skip
    // them in this frame's Update.
    RunStarts();
    RunList(FrameList::Update);
    Routines::Step(Routines::Phase::Update);
    RunList(FrameList::LateUpdate);
    GuiPass::Run();
    Routines::Step(Routines::Phase::EndOfFrame);
    // Comes after the callbacks, so an object with a pending destroy request still finishes the
    // frame. Compaction follows because destroying leaves the gaps.
    ProcessDestroys();
    CompactLists();
    census::NoteFrame();
}

void EngineCore::Reset() {
    Routines::Clear();
    AssetBundle::AbandonLoads();
    // OnDestroy callbacks may create new objects, so the sweep repeats, up to four times. Refs are
    // held because destroying one root may take others with it.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& go : objects)
            if (go && !go->m_transform->m_parent) roots.emplace_back(go.get());
        if (roots.empty()) break;
        for (const Ref<GameObject>& root : roots)
            if (GameObject* go = root.get()) DestroyNow(*go);
        CompactLists();
    }
    // Cleared again, as callbacks during the sweep may have started new routines.
    Routines::Clear();
    objects.clear();
    for (auto& list : lists)
        list.clear();
    for (bool& unordered : listsUnordered)
        unordered = false;
    GuiPass::Clear();
    pendingStart.clear();
    pendingDestroy.clear();
    scenes.clear();
    persistentScene->m_roots.clear();
    activeScene = nullptr;
    buildingScene = nullptr;
    pendingLoads.clear();
    pendingUnloads.clear();
    time = TimeState{};
    quitRequested = false;
    Physics::ResetForTests();
    ui::Toolkit::ResetForTests();
}

// ---- Engine facade

void Engine::Step() {
    EngineCore::Get().Frame();
}

// Frame reads Clock::Current(), so the clock passed here must be the one installed there, or
// advancing it has no effect on the frame.
void Engine::Step(ManualClock& clock, double seconds) {
    TimeState& t = EngineCore::Get().time;
    // Otherwise Frame would take the already advanced time as its start and measure 0.
    if (t.lastReal < 0) {
        // The first frame lasts `seconds` too.
        t.lastReal = t.startReal = clock.MonotonicSeconds();
    }
    clock.Advance(seconds);
    EngineCore::Get().Frame();
}

void Engine::Run(ManualClock& clock, int32_t frames, double seconds) {
    // A quit request ends the run before the next frame; the current one is completed.
    for (int32_t i = 0; i < frames && !EngineCore::Get().quitRequested; ++i)
        Step(clock, seconds);
}

bool Engine::quitRequested() {
    return EngineCore::Get().quitRequested;
}

void Engine::Shutdown() {
    EngineCore::Get().Reset();
}

// ---- Time

namespace {
TimeState& T() {
    return EngineCore::Get().time;
}
} // namespace

float Time::deltaTime() {
    return T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime;
}
float Time::time() {
    // During a fixed step this is the step's own time. Float gets coarse over long runs: near
    // 100000 s its steps are about 0.008 s, which timeAsDouble avoids.
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return T().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
double Time::realtimeSinceStartupAsDouble() {
    // Read live, as the clock moves within a frame too.
    TimeState& t = T();
    // There is no start to measure from before the first frame.
    if (t.lastReal < 0) return 0;
    return Clock::Current().MonotonicSeconds() - t.startReal;
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(T().time - T().levelLoadTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero must be refused: the fixed-step loop in Frame would never advance and never end.
    if (seconds > 0) T().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0) T().maximumDeltaTime = seconds;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative values and NaN both become 0, so game time can stand still but not run backwards.
    T().timeScale = scale > 0 ? scale : 0;
}
int32_t Time::captureFramerate() {
    return T().captureFramerate;
}
void Time::SetCaptureFramerate(int32_t rate) {
    // Zero means off: Frame then goes back to measuring real time.
    T().captureFramerate = rate > 0 ? rate : 0;
}
int32_t Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

} // namespace engine
