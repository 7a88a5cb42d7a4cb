/*
 * Runs waves of growing, fading sprite copies off one shared timer. Awake builds the copies from
 * the model, ResetSprites arms them, and Update works out a copy's scale and alpha from the timer
 * minus that copy's start offset, so no copy keeps time of its own. When the last copy hides,
 * Update schedules the Restart coroutine, which arms the copies and sets the timer back to 0. The
 * copies' active flags double as the state: with none active, Update leaves early and the timer
 * stands still.
 */
#include "ui/framework/animations/UIScaleAnimation.h"

#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <string>

namespace UI::Generic {

namespace {
constexpr int32_t kPulseLayer = 26;
}

// The pulse may be destroyed during the wait, so the coroutine holds a Ref and looks the object up
// again afterwards.
engine::Routine UIScaleAnimation::Restart(engine::Ref<UIScaleAnimation> self, float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    if (UIScaleAnimation* pulse = self.get()) {
        pulse->ResetSprites();
        pulse->_pulses._timer = 0.0f;
    }
}

void UIScaleAnimation::Awake() {
    _pulses._startScale = engine::Vector3::one() * _scaleRange.x;
    _pulses._endScale = engine::Vector3::one() * _scaleRange.y;
    _pulses._originalSprite = engine::Ref<engine::ui::Sprite>(GetComponent<engine::ui::Sprite>());
    engine::ui::Sprite* model = _pulses._originalSprite.get();
    // Without a model there are no copies, so Update finds nothing visible and does nothing.
    if (!model) return;
    model->SetEnabled(false);
    engine::Transform* parent = transform()->parent();
    for (int32_t i = 0; i < _spawnAmount; ++i) {
        engine::GameObject* copy = engine::GameObject::Create(gameObject()->name() + " pulse " + std::to_string(i));
        copy->SetActive(false);
        copy->transform()->SetParent(parent, false);
        copy->SetLayer(kPulseLayer);
        copy->transform()->SetLocalPosition(transform()->localPosition());
        auto* sprite = copy->AddComponent<engine::ui::Sprite>();
        sprite->SetAtlas(model->atlas());
        sprite->SetSpriteName(model->spriteName());
        sprite->SetColor(model->color());
        // The model's size and depth, so that a copy at scale 1 covers the model.
        sprite->SetDimensions(model->width(), model->height());
        sprite->SetDepth(model->depth());
        _pulses._sprites.emplace_back(sprite);
    }
    ResetSprites();
}

// Switches the copies on as well as resetting them: Update returns early while all of them are
// off, so without that a new wave would never begin.
void UIScaleAnimation::ResetSprites() {
    for (const auto& ref : _pulses._sprites) {
        engine::ui::Sprite* sprite = ref.get();
        if (!sprite) continue;
        sprite->gameObject()->SetActive(false);
        sprite->transform()->SetLocalScale(_pulses._startScale);
        sprite->SetAlpha(_fadeFrom);
        sprite->gameObject()->SetActive(true);
    }
}

void UIScaleAnimation::OnEnable() {
    ResetSprites();
    _pulses._timer = 0.0f;
    _pulses.m_running = engine::ui::Readiness::StartAnimation(true);
}

void UIScaleAnimation::OnDisable() {
    _pulses.m_running.End();
}

void UIScaleAnimation::OnDestroy() {
    // The copies sit beside the model, not beneath it: left behind they would stay on
    // screen, frozen.
    for (const auto& sprite : _pulses._sprites)
        if (sprite) engine::Destroy(sprite->gameObject());
    _pulses._sprites.clear();
}

void UIScaleAnimation::ScheduleRestart() {
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(Restart(engine::Ref<UIScaleAnimation>(this), _restPeriod));
}

void UIScaleAnimation::Update() {
    const engine::Transform* parent = transform()->parent();
    if (parent && !parent->gameObject()->activeInHierarchy()) return;
    bool visible = false;
    for (const auto& sprite : _pulses._sprites)
        visible = visible || (sprite && sprite->gameObject()->activeSelf());
    if (!visible) return;

    const auto count = static_cast<int32_t>(_pulses._sprites.size());
    for (int32_t i = 0; i < count; ++i) {
        // With the default settings and the timer at 0.5 s, copy 0 is 0.5 s in (scale 3), copy 1
        // is 0.3 s in (scale 2.2) and copy 2 is 0.1 s in (scale 1.4).
        const float t = _pulses._timer - static_cast<float>(i) * _spawnRate;
        if (t < 0.0f) break;
        engine::ui::Sprite* sprite = _pulses._sprites[static_cast<size_t>(i)].get();
        if (!sprite) continue;
        // A duration of 0 or less counts as finished at once and avoids the division.
        const float c = _duration > 0.0f ? t / _duration : 1.0f;
        if (1.0f - c <= COMPLETION_THRESHOLD) {
            // A finished copy comes through here again in later frames; the check lets just the
            // change from shown to hidden schedule a restart, so a wave gets one and not one per
            // frame.
            if (sprite->gameObject()->activeSelf()) {
                sprite->gameObject()->SetActive(false);
                if (i == count - 1) ScheduleRestart();
            }
            continue;
        }
        sprite->gameObject()->SetActive(true);
        const float k = engine::Mathf::Clamp01(c);
        sprite->transform()->SetLocalScale(engine::Vector3::Lerp(_pulses._startScale, _pulses._endScale, k));
        sprite->SetAlpha(engine::Mathf::Lerp(_fadeFrom, _fadeTo, k));
    }
    // Advanced after drawing, so the first frame of a wave shows the start pose.
    _pulses._timer += engine::Time::deltaTime();
}

} // namespace UI::Generic
