/*
 * Finds the icon template of a weekly hunt prize and fits a hunt icon to the place it shows in.
 * Both lookups turn the prize data into a kind through WeeklyHuntManager, then differ in their
 * source: one reads the fields of a process-wide table, the other scans the list on its own
 * component. The table's asset has to be available before the first instance() call, since that
 * call's outcome is kept. Sizing and placing are separate steps, and the placing step ends by
 * switching the component off.
 */
#include "events/hunt/PrizeIconPrefabData.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "ui/framework/widgets/layouts/Layout.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace {

using Prize = WeeklyHuntData::WeeklyHuntPrize;

// The text also names the icon templates built below: Prize::Key leads to "KeyIcon". A value
// without an enumerator gives "?".
std::string Named(Prize kind) {
    return boost::describe::enum_to_string(kind, "?");
}

std::string RewardTypeName(const WeeklyHuntData::PrizeData& prize) {
    return boost::describe::enum_to_string(prize.rewardType, "?");
}

engine::Ref<PrizeIconPrefabData>& Loaded() {
    static engine::Ref<PrizeIconPrefabData> loaded;
    return loaded;
}

bool& Tried() {
    static bool tried = false;
    return tried;
}

} // namespace

ENGINE_REMAP_REFERENCES(PrizeIconPrefabData, engine::Behaviour)
ENGINE_REMAP_REFERENCES(PrizeIconPrefabReferences, engine::Behaviour)

PrizeIconPrefabData* PrizeIconPrefabData::instance() {
    if (!Tried()) {
        // Set before the load: when the asset is missing, later calls return null without looking
        // again until ResetForTests.
        Tried() = true;
        if (engine::GameObject* asset = engine::Resources::LoadTemplate(kResourcePath))
            Loaded() = engine::Ref<PrizeIconPrefabData>(asset->GetComponent<PrizeIconPrefabData>());
    }
    return Loaded().get();
}

void PrizeIconPrefabData::ResetForTests() {
    Loaded() = {};
    Tried() = false;
}

const engine::Ref<engine::GameObject>* PrizeIconPrefabData::Field(Prize kind) const {
    switch (kind) {
    case Prize::Key:
        return &_keyIconPrefab;
    case Prize::Coin:
        return &_coinIconPrefab;
    case Prize::SuperMysteryBox:
        return &_superMysteryBoxIconPrefab;
    case Prize::TokenMysteryBox:
        return &_tokenMysteryBoxIconPrefab;
    case Prize::Hoverboard:
        return &_hoverboardIconPrefab;
    case Prize::ScoreBooster:
        return &_scoreBoosterIconPrefab;
    case Prize::Headstart:
        return &_headstartIconPrefab;
    case Prize::ChristmasBoard:
        return &_christmasBoardIconPrefab;
    case Prize::RioBoard2:
        return &_rioBoard2IconPrefab;
    case Prize::NorthpoleBoard2016:
        return &_northpoleBoard2016IconPrefab;
    case Prize::CherryBoard:
        return &_cherryBoardIconPrefab;
    case Prize::ChickyBoard:
        return &_chickyBoardIconPrefab;
    case Prize::EagleBoard:
        return &_eagleBoardIconPrefab;
    case Prize::PumpkinBoard:
        return &_pumpkinBoardIconPrefab;
    // These two have no field and end in null, so a caller must check before it dereferences.
    case Prize::NotAvailable:
    case Prize::FestiveDuskCharacter:
        break;
    }
    return nullptr;
}

engine::GameObject* PrizeIconPrefabData::GetPrefab(const WeeklyHuntData::PrizeData& prizeData) const {
    const Prize kind = WeeklyHuntManager::DeterminePrize(prizeData);
    if (kind == Prize::NotAvailable) {
        engine::Debug::LogError("Unable to find icon prefab for prize '" + RewardTypeName(prizeData) + "'");
        return nullptr;
    }
    // A kind without a field and a field left empty end in the same error, which names the kind;
    // the error above can name only the reward type.
    const engine::Ref<engine::GameObject>* field = Field(kind);
    engine::GameObject* prefab = field ? field->get() : nullptr;
    if (!prefab) engine::Debug::LogError("Prize '" + Named(kind) + "' doesn't have a model set");
    return prefab;
}

void PrizeIconPrefabData::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kResourcePath, [](engine::GameObject& root) {
        auto* data = root.AddComponent<PrizeIconPrefabData>();
        // Each kind listed must have a case in Field(): its result is dereferenced below
        // unchecked, so a kind without one would be a null dereference.
        for (Prize kind :
             {Prize::Key, Prize::Coin, Prize::SuperMysteryBox, Prize::TokenMysteryBox, Prize::Hoverboard,
              Prize::ScoreBooster, Prize::Headstart, Prize::ChristmasBoard, Prize::RioBoard2, Prize::NorthpoleBoard2016,
              Prize::CherryBoard, Prize::ChickyBoard, Prize::EagleBoard, Prize::PumpkinBoard}) {
            engine::GameObject* icon = engine::GameObject::CreateAsset(Named(kind) + "Icon");
            icon->transform()->SetParent(root.transform(), false);
            auto* sprite = icon->AddComponent<engine::ui::Sprite>();
            sprite->SetDimensions(32, 32);
            *data->Field(kind) = engine::Ref<engine::GameObject>(icon);
        }
    });
}

// Clears the cached table as well, so the next instance() call looks the path up again instead of
// returning the old reference.
void PrizeIconPrefabData::UnregisterTemplate() {
    engine::Resources::UnregisterTemplate(kResourcePath);
    ResetForTests();
}

engine::GameObject* PrizeIconPrefabReferences::GetPrefab(const WeeklyHuntData::PrizeData& prizeData) const {
    const Prize kind = WeeklyHuntManager::DeterminePrize(prizeData);
    for (const PrizeModel& model : modelReferences) {
        // The first entry of the kind decides: if its template is empty the search ends with an
        // error, even when a later duplicate has one.
        if (model.rewardType != kind) continue;
        if (engine::GameObject* prefab = model.iconPrefab.get()) return prefab;
        engine::Debug::LogError("Prize '" + Named(kind) + "' doesn't have a model set", gameObject());
        return nullptr;
    }
    engine::Debug::LogError("Unable to find icon prefab for prize '" + RewardTypeName(prizeData) + "'");
    return nullptr;
}

// ---- placement

void WeeklyHuntIconPositioning::Awake() {
    SetSize();
    PlacementStep();
}

void WeeklyHuntIconPositioning::Update() {
    PlacementStep();
}

// A direct call, so it works on the disabled component too; it applies a _placement changed after
// Awake.
void WeeklyHuntIconPositioning::ForceUpdate() {
    SetSize();
    PlacementStep();
}

void WeeklyHuntIconPositioning::PlacementStep() {
    SetPosition();
    // RUN_ONCE is true, so the placement made in Awake already disables the component. Update
    // places again only if something enables it, and it does not redo the size.
    if (RUN_ONCE) SetEnabled(false);
}

void WeeklyHuntIconPositioning::SetSize() {
    // Zero marks a placement without a height of its own: IngameCounterBackground, for one, is
    // positioned but not resized.
    int32_t height = 0;
    switch (_placement) {
    case IconPlacement::CelebrationPopup:
        height = HEIGHT_CELEBRATION_POPUP;
        break;
    case IconPlacement::SlideIn:
        height = HEIGHT_SLIDE_IN;
        break;
    case IconPlacement::IngameCounter:
        height = HEIGHT_INGAME;
        break;
    case IconPlacement::WeeklyHuntPageProgress:
        height = HEIGHT_PAGE_PROGRESS;
        break;
    default:
        break;
    }
    engine::ui::Sprite* sprite = gameObject()->GetComponent<engine::ui::Sprite>();
    if (height == 0 || !sprite) return;
    // The sprite's own proportions at the new height.
    sprite->SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
    // The natural size has to be set while the ratio is free, before the ratio is tied to the
    // height: art of 124 by 62 pixels then becomes 62 by 31 in the run counter.
    sprite->MakePixelPerfect();
    sprite->SetKeepAspectRatio(engine::ui::AspectRatioSource::BasedOnHeight);
    sprite->SetHeight(height);
}

void WeeklyHuntIconPositioning::SetPosition() {
    engine::Transform* t = transform();
    auto place = [t](engine::Vector2 at) { t->SetLocalPosition({at.x, at.y, 0.0f}); };
    switch (_placement) {
    case IconPlacement::CelebrationPopup: {
        // Only y is set; x and z keep their values, whereas place() overwrites all three, with z
        // at 0.
        const engine::Vector3 at = t->localPosition();
        t->SetLocalPosition({at.x, CELEBRATION_POPUP_ICON_Y_OFFSET, at.z});
        if (engine::Transform* parent = t->parent())
            if (auto* layout = parent->gameObject()->GetComponent<UI::Generic::Layout::Layout>())
                layout->padding = CELEBRATION_POPUP_ICON_PADDING;
        break;
    }
    case IconPlacement::SlideIn:
        place(SLIDEIN_ICON_POSITION);
        break;
    case IconPlacement::IngameCounter:
        place(INGAME_COUNTER_ICON_POSITION);
        break;
    case IconPlacement::IngameCounterBackground:
        place(INGAME_COUNTER_BACKGROUND_POSITION);
        break;
    case IconPlacement::WeeklyHuntPageProgress:
        place(PAGE_ICON_POSITION);
        break;
    default:
        break;
    }
}
