/*
 * Fills a promotion display that pairs two characters with two boards, rendered as models into a
 * texture, and opens the full bundle popup on request. Init does the setup in one pass: it sizes
 * the action button, fetches the current promotion, has the models built and sets the two labels.
 * The promotion and the render setup stay in the shared _made state. Show only resets the close
 * button's tint and builds no models, so what is displayed comes from the last Init.
 */
#include "ui/events/DuoBundleParts.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/TRandom.h"
#include "localization/Localized.h"
#include "progression/records/Boards.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/PreviewClips.h"

namespace {

using VARNOK::Orvane::Promotion::DuoPromotion;

using Localization::Localized;

} // namespace

DuoBundleParts::DuoBundleParts() = default;
DuoBundleParts::~DuoBundleParts() = default;

// Here, where the render's type is complete.
DuoBundleParts::DuoBundleParts(const DuoBundleParts&) = default;

// The button is resized and moved before the promotion is looked up, so that happens even when
// none is found; the models and labels are then left as they were. A null button skips only the
// layout step.
void DuoBundleParts::Init(engine::ui::Widget* actionButton) {
    if (actionButton) {
        actionButton->SetDimensions(_buyButtonWidth, _buyButtonHeight);
        // The touch area takes the new size too.
        if (auto* box = actionButton->gameObject()->GetComponent<engine::ui::BoxCollider>())
            box->FitToWidget(actionButton);
        engine::Transform* t = actionButton->transform();
        // The offset is added to the current position, so each call with the same widget shifts it
        // further.
        t->SetLocalPosition(t->localPosition() + _buttonOffset);
    }
    _made._promotion = UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<DuoPromotion>();
    if (!_made._promotion) {
        SDebug::LogError("Could not get Duo promotion");
        return;
    }
    // The order matters: the first entry takes the first character and board places, the second
    // entry the other two.
    SetupModel({&_made._promotion->Entry1(), &_made._promotion->Entry2()});
    if (engine::ui::Label* view = _viewLabel.get()) view->SetText(Localized("STORE_EVENT_CELL_BUTTON_VIEW"));
    if (engine::ui::Label* ribbon = _ribbonLabel.get()) ribbon->SetText(Localized(_made._promotion->BanneTextid()));
}

// Each entry adds a character and then its board, so entry i owns objects 2i and 2i+1. Two entries
// give 0 and 1 for the first pair, 2 and 3 for the second. The fixed indexes further down depend
// on this order.
std::vector<Menus::RenderTextureObject>
DuoBundleParts::BuildRenderObjects(const std::vector<const Entry*>& entries) const {
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    // Without a model controller the character objects are still added, with an empty prefab,
    // which keeps the indexes in step.
    const engine::Ref<engine::GameObject> characterPrefab =
        models ? models->ModelPrefab : engine::Ref<engine::GameObject>();
    std::vector<Menus::RenderTextureObject> objects;
    const auto& boards = Info::Boards::boardData();
    for (const Entry* entry : entries) {
        Menus::RenderTextureObject character;
        character.name = "Character";
        character.prefab = characterPrefab;
        character.position = entry->PopupCharacterPosition();
        character.rotation = entry->PopupCharacterRotation();
        character.scale = entry->PopupCharacterScale();
        character.animationClip = UI::Store::PreviewClip(characterPrefab.get(), entry->CharacterAnimation());
        objects.push_back(std::move(character));

        Menus::RenderTextureObject board;
        const auto found = boards.find(entry->GetBoardId());
        board.name = found != boards.end() ? found->second.boardModelName : std::string();
        // An unknown board or model leaves the object without a template.
        if (found != boards.end())
            board.prefab = engine::Resources::LoadTemplate("Prefabs/HoverboardAssets/" + found->second.boardModelName);
        board.position = _board1Position;
        board.rotation = _board1rotation;
        board.scale = entry->PopupBoardScale();
        // A random delay for each board, so that two boards need not start their clips together.
        board.animationDelay = Tessal::Common::Utility::TRandom::Range(0.0f, 0.5f);
        board.animationClip = UI::Store::PreviewClip(board.prefab.get(), entry->BoardAnimation());
        objects.push_back(std::move(board));
    }
    // The popup places the pairs, except the boards' sizes.
    if (objects.size() > 0) {
        objects[0].position = _character1Position;
        objects[0].rotation = _character1Rotation;
        objects[0].scale = _character1Scale;
    }
    if (objects.size() > 2) {
        objects[2].position = _character2Position;
        objects[2].rotation = _character2Rotation;
        objects[2].scale = _character2Scale;
    }
    if (objects.size() > 3) {
        // The loop gave this board the first board's place; only its scale, taken from the entry,
        // is kept.
        objects[3].position = _board2Position;
        objects[3].rotation = _board2rotation;
    }
    return objects;
}

void DuoBundleParts::SetupModel(const std::vector<const Entry*>& entries) {
    std::vector<Characters::CharacterId> ids;
    for (const Entry* entry : entries)
        ids.push_back(entry->GetCharacterId());
    Menus::CameraSettings camera;
    // White with zero alpha, so the background is cleared to transparent.
    camera.backgroundColor = {1.0f, 1.0f, 1.0f, 0.0f};
    // Assigning the new setup releases the one from an earlier call.
    _made._setup = std::make_unique<Menus::CharacterBoardBundleRenderTextureSetup>();
    _made._setup->SetupDefault(ids, _renderTexture.get(), BuildRenderObjects(entries), &camera, true);
}

void DuoBundleParts::Show() {
    if (engine::ui::Sprite* close = _closeButton.get()) close->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void DuoBundleParts::OnViewBundleClicked() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    // Open popups are closed first, so the bundle popup is not stacked over them.
    controller->CloseAllPopups();
    controller->PushPopup(_bundlePopup);
}
