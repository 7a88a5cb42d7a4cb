/*
 * Turns differences between saved "last seen" values and current progress into the badge's sprites
 * and number. EnableListeners picks which kinds of news count; CheckListeners then runs on each
 * update and hands over to ShowSpecial or ShowNormal. Consume overwrites the saved values, so the
 * difference is gone at the next check; it is static and writes the shared save record, so one
 * call reaches each badge listening to that news. Both drawing methods use the same background
 * sprite and _shownCount, and each leaves them so that the other can take over.
 */
#include "ui/menus/badges/BreadcrumbBadge.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/hooks/WeeklyHuntPeriod.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"

#include <algorithm>
#include <string>

namespace {

using State = CloudSaveStatus::State;

template <class W>
void Enable(const engine::Ref<W>& widget, bool enabled) {
    if (W* w = widget.get(); w && w->enabled() != enabled) w->SetEnabled(enabled);
}

// Returns whether the name changed, so that callers redo the sizing only for a new sprite.
bool SetSprite(engine::ui::Sprite& sprite, std::string_view name) {
    if (sprite.spriteName() == name) return false;
    sprite.SetSpriteName(name);
    return true;
}

} // namespace

ENGINE_REMAP_REFERENCES(BreadcrumbBadge, engine::Behaviour)

void BreadcrumbBadge::EnableListeners(const std::optional<std::vector<BreadcrumbEvent>>& events) {
    // The listening flags keep their earlier values here, whereas an empty list clears all six
    // before hiding the badge.
    if (!events) {
        gameObject()->SetActive(false);
        return;
    }
    auto has = [&](BreadcrumbEvent e) { return std::find(events->begin(), events->end(), e) != events->end(); };
    _heard._newWordHunt = has(BreadcrumbEvent::WordHunt);
    _heard._newWeeklyHunt = has(BreadcrumbEvent::WeeklyHunt);
    _heard._newMissionSet = has(BreadcrumbEvent::MissionSet);
    _heard._cloudSaveError = has(BreadcrumbEvent::CloudSaveError);
    _heard._cloudSaveConflict = has(BreadcrumbEvent::CloudSaveConflict);
    _heard._cloudSaveOk = has(BreadcrumbEvent::CloudSaveOk);
    gameObject()->SetActive(_heard._newWordHunt || _heard._newWeeklyHunt || _heard._newMissionSet ||
                            _heard._cloudSaveError || _heard._cloudSaveConflict || _heard._cloudSaveOk);
}

void BreadcrumbBadge::Consume(BreadcrumbEvent event) {
    Breadcrumb::BreadcrumbSave& seen = *UserSave::breadcrumbs();
    switch (event) {
    case BreadcrumbEvent::WordHunt:
        seen.lastDailyWord = EventsSave::wordHuntDailyWord();
        return;
    case BreadcrumbEvent::WeeklyHunt:
        // Without an active hunt there is no period to mark, and CheckListeners counts none
        // either, so the saved value stays.
        if (WeeklyHuntPeriod::IsHuntStillActive())
            seen.weeklyHuntPeriodExpireDateTicks = WeeklyHuntPeriod::GetEndTimeForActivePeriod().Ticks();
        return;
    case BreadcrumbEvent::MissionSet:
        seen.lastMissionSet = PlayerSave::missionSetCompletedCount();
        return;
    // These follow the live cloud-save state, so there is no seen value to store.
    case BreadcrumbEvent::CloudSaveError:
    case BreadcrumbEvent::CloudSaveConflict:
    case BreadcrumbEvent::CloudSaveOk:
        return;
    }
}

BreadcrumbBadge* BreadcrumbBadge::AddToTemplate(engine::GameObject& button, engine::Vector3 position, int32_t depth) {
    engine::GameObject* root = uitemplate::Part(button, "Breadcrumb", position);
    auto* badge = root->AddComponent<BreadcrumbBadge>();
    badge->_normalBackground = uitemplate::WidgetPart<engine::ui::Sprite>(*root, "Background", 22, 22, depth);
    badge->_exclamationMark = uitemplate::WidgetPart<engine::ui::Sprite>(*root, "ExclamationMark", 6, 14, depth + 1);
    badge->_number = uitemplate::WidgetPart<engine::ui::Label>(*root, "Number", 20, 16, depth + 1);
    root->SetActive(false);
    return badge;
}

void BreadcrumbBadge::FakeSetupConflictBreadcrumb() {
    // Must stay set: it makes CheckListeners return at once and keeps OnEnable from clearing the
    // sprite name. The object's active state is not touched.
    _heard._fake = true;
    ShowSpecial(kConflictSprite);
}

void BreadcrumbBadge::OnEnable() {
    // Nothing shows until the first check.
    if (engine::ui::Sprite* background = _normalBackground.get(); background && !_heard._fake)
        background->SetSpriteName({});
    // No real count equals -1, so the next number above one is written to the label again.
    _heard._shownCount = -1;
}

void BreadcrumbBadge::CheckListeners() {
    if (_heard._fake) return;
    const State state = CloudSaveStatus::state();
    // The order is the priority: the first matching state wins and returns before any news is
    // counted.
    if (_heard._cloudSaveConflict && state == State::Conflict) return ShowSpecial(kConflictSprite);
    if (_heard._cloudSaveError && state == State::Error) return ShowSpecial(kErrorSprite);
    if (_heard._cloudSaveOk && state == State::Active) return ShowSpecial(kOkSprite);
    const Breadcrumb::BreadcrumbSave& seen = UserSave::readBreadcrumbs();
    int32_t count = 0;
    // Any difference counts, not just an increase. With 5 sets completed against 4 seen and a new
    // daily word, the count is 2 and the number shows; it can reach 3 at most.
    if (_heard._newMissionSet && PlayerSave::missionSetCompletedCount() != seen.lastMissionSet) ++count;
    if (_heard._newWeeklyHunt && WeeklyHuntPeriod::IsHuntStillActive() &&
        WeeklyHuntPeriod::GetEndTimeForActivePeriod().Ticks() != seen.weeklyHuntPeriodExpireDateTicks)
        ++count;
    if (_heard._newWordHunt && EventsSave::wordHuntDailyWord() != seen.lastDailyWord) ++count;
    ShowNormal(count);
}

void BreadcrumbBadge::ShowNormal(int32_t count) {
    if (engine::ui::Sprite* background = _normalBackground.get()) {
        const bool changed = SetSprite(*background, kCounterSprite);
        Enable(_normalBackground, count > 0);
        // A special sprite may have left another size on the shared background, so it is resized
        // once when the counter sprite returns.
        if (changed) background->MakePixelPerfect();
    }
    Enable(_exclamationMark, count == 1);
    Enable(_number, count > 1);
    if (engine::ui::Label* number = _number.get(); number && count != _heard._shownCount && count > 1)
        number->SetText(std::to_string(count));
    // Stored for hidden counts too: going 2, 1, 2 writes "2" twice, while a steady 2 writes it
    // once.
    _heard._shownCount = count;
}

void BreadcrumbBadge::ShowSpecial(const char* sprite) {
    // Forgets the count, so ShowNormal sets the number afresh once the special state ends.
    _heard._shownCount = -1;
    Enable(_exclamationMark, false);
    Enable(_number, false);
    engine::ui::Sprite* background = _normalBackground.get();
    if (!background) return;
    const bool changed = SetSprite(*background, sprite);
    Enable(_normalBackground, true);
    if (!changed) return;
    if (auto* fit = background->gameObject()->GetComponent<UI::Generic::FitSpriteToWidget>()) fit->FitNow();
}
