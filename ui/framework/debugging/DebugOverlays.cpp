/*
 * Builds the two tester labels, frame rate and free memory, and refreshes them on a countdown.
 * Create goes through CreateFrom, which makes sure a template is registered at the path, adds an
 * instance of it under the anchor and hands back both the overlay and the instance's root. Awake
 * takes the label from the component's own object and loads the countdown; Update runs it down by
 * delta time and writes text and colour when it reaches zero. ToggleVisible works on the stored
 * root, so it switches the whole instance.
 */
#include "engine/loop/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/WidgetTools.h"
#include "foundation/components/TimeScaleManager.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "ui/framework/debugging/FPSCounter.h"
#include "ui/framework/debugging/FreeMemoryStatus.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Debugging {

namespace {

using VARNOK::Common::Managers::TimeScaleManager;

// The templates as the game ships them: a label with the overlay on it, top left.
void BuildFpsCounter(engine::GameObject& root) {
    root.SetName("FpsCounter");
    auto* label = root.AddComponent<engine::ui::Label>();
    label->SetDimensions(160, 24);
    auto* minimum = engine::GameObject::CreateAsset("MinFps");
    minimum->transform()->SetParent(root.transform(), false);
    minimum->transform()->SetLocalPosition({0, -24, 0});
    minimum->AddComponent<engine::ui::Label>()->SetDimensions(160, 24);
    // Added last, when the label it points to already exists. The main label needs no such link,
    // because Awake looks it up on the counter's own object.
    root.AddComponent<FPSCounter>()->OptionalMinFPSLabel = minimum->GetComponent<engine::ui::Label>();
}

void BuildFreeMemoryStatus(engine::GameObject& root) {
    root.SetName("FreeMemoryStatus");
    root.AddComponent<engine::ui::Label>()->SetDimensions(160, 24);
    root.AddComponent<FreeMemoryStatus>();
}

// The overlay of a new instance of the template under the anchor (the built-in one
// unless the game registered its own), and the instance's root.
template <class T>
T* CreateFrom(engine::GameObject& anchor, const char* path, void (*build)(engine::GameObject&),
              engine::Ref<engine::GameObject>& root) {
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, build);
    const engine::GameObject* prefab = engine::Resources::LoadTemplate(path);
    if (!prefab) return nullptr;
    engine::GameObject* instance = engine::ui::AddChild(anchor, *prefab);
    T* overlay = instance->GetComponentInChildren<T>(true);
    // The root is written only when an overlay was found, so callers test the returned pointer
    // before they store it.
    if (overlay) root = engine::Ref<engine::GameObject>(instance);
    return overlay;
}

std::string Fixed1(float value, const char* unit) {
    // Room for any finite float: a sign, 39 digits, the point and one decimal, a space and a
    // three-letter unit take 46 characters, plus the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %s", static_cast<double>(value), unit);
    return text;
}

} // namespace

// ---- FPSCounter

ENGINE_REMAP_REFERENCES(FPSCounter, engine::Behaviour)

FPSCounter* FPSCounter::Create(engine::GameObject& anchor) {
    engine::Ref<engine::GameObject> root;
    FPSCounter* counter = CreateFrom<FPSCounter>(anchor, kTemplatePath, BuildFpsCounter, root);
    if (counter) counter->_shown._prefabInstanceRoot = root;
    return counter;
}

// The flag starts false, so Update counts nothing until this is called with true, even if the
// object is already active.
void FPSCounter::ToggleVisible(bool visible) {
    if (engine::GameObject* root = _shown._prefabInstanceRoot.get()) root->SetActive(visible);
    _shown._visible = visible;
}

// Compares the unrounded rate, while the label shows one decimal: 29.96 reads "30.0 FPS" but is
// still red.
engine::Color FPSCounter::ColorFor(float rate) {
    if (rate >= 30.0f) return engine::Color::green();
    if (rate <= 10.0f) return engine::Color::yellow();
    return engine::Color::red();
}

void FPSCounter::Awake() {
    _instance = engine::Ref<FPSCounter>(this);
    _shown._label = engine::Ref<engine::ui::Label>(GetComponent<engine::ui::Label>());
    _shown._timeleft = UpdateInterval;
}

void FPSCounter::Update() {
    if (!_shown._visible) return;
    const float dt = engine::Time::deltaTime();
    // A frame of no time has no rate (the game stands at time scale 0).
    if (!(dt > 0.0f)) return;
    const float timeScale =
        TimeScaleManager::IsInstantiated() ? TimeScaleManager::Instance()->TimeScale() : engine::Time::timeScale();
    _shown._timeleft -= dt;
    // Delta time is scaled, so dividing the scale by it gives the real rate: at scale 0.5 and 60
    // frames a second dt is about 0.0083, and 0.5 / 0.0083 is 60 again.
    _shown._accum += timeScale / dt;
    ++_shown._frames;
    _shown._maxFrame = std::max(_shown._maxFrame, dt);
    if (_shown._timeleft > 0.0f) return;

    // The mean of the single frames' rates, not frames over elapsed time: frames of 0.1 and 0.02
    // seconds at scale 1 give (10 + 50) / 2 = 30.
    const float rate = _shown._accum / static_cast<float>(_shown._frames);
    if (engine::ui::Label* label = _shown._label.get()) {
        label->SetText(Fixed1(rate, "FPS"));
        label->SetColor(ColorFor(rate));
    }
    _shown._accum = 0.0f;
    _shown._frames = 0;
    _shown._timeleft = UpdateInterval;
    if (engine::ui::Label* minimum = OptionalMinFPSLabel.get()) {
        // No division by zero here: this frame's positive dt has already gone into _maxFrame.
        const float lowest = 1.0f / _shown._maxFrame;
        minimum->SetText(Fixed1(lowest, "MIN"));
        minimum->SetColor(ColorFor(lowest));
        // Cleared only after a showing, so without a minimum label maxFrame() keeps the longest
        // frame counted so far.
        _shown._maxFrame = 0.0f;
    }
}

// ---- FreeMemoryStatus

FreeMemoryStatus* FreeMemoryStatus::Create(engine::GameObject& anchor) {
    engine::Ref<engine::GameObject> root;
    FreeMemoryStatus* status = CreateFrom<FreeMemoryStatus>(anchor, kTemplatePath, BuildFreeMemoryStatus, root);
    if (status) status->_shown._prefabInstanceRoot = root;
    return status;
}

void FreeMemoryStatus::ToggleVisible(bool visible) {
    if (engine::GameObject* root = _shown._prefabInstanceRoot.get()) root->SetActive(visible);
}

engine::Color FreeMemoryStatus::ColorFor(int32_t megabytes) {
    if (megabytes >= 100) return engine::Color::green();
    if (megabytes >= 51) return engine::Color::red();
    return engine::Color::yellow();
}

void FreeMemoryStatus::Awake() {
    _instance = engine::Ref<FreeMemoryStatus>(this);
    _shown._label = engine::Ref<engine::ui::Label>(GetComponent<engine::ui::Label>());
    _shown._timeleft = UpdateInterval;
}

void FreeMemoryStatus::Update() {
    _shown._timeleft -= engine::Time::deltaTime();
    if (_shown._timeleft > 0.0f) return;
    const int32_t megabytes = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetDeviceFreeMemory();
    if (engine::ui::Label* label = _shown._label.get()) {
        label->SetText(std::to_string(megabytes) + " MB Free");
        label->SetColor(ColorFor(megabytes));
    }
    // Starts a full interval again and drops the overshoot: with 0.5 and frames of 0.2 seconds the
    // label changes every third frame, each 0.6 seconds.
    _shown._timeleft = UpdateInterval;
}

} // namespace Debugging
