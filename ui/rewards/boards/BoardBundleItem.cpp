/*
 * Fills one board's entry in a bundle popup: price, icons, promotion colours and a 3D preview
 * dressed in the parts of the chosen themes. Init stores the board id that SetupBoard(themes)
 * later reads, so it has to come first. SetupBoard fetches the model and passes it to DressBoard,
 * which poses it, adds parts and may start a repeating teleport effect. That loop shares the board
 * root and effect references with Show and RestartTeleport, and reads them again after each wait.
 */
#include "ui/rewards/boards/BoardBundleItem.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/random/TRandom.h"
#include "presentation/boards/HoverboardBundle.h"
#include "store/promotions/PromotionDefinition.h"
#include "ui/framework/effects/teleboard/ATeleboardMenuEffect.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"

#include <algorithm>

namespace UI::Popups::BoardBundlePopupInternal {

namespace {

using Tessal::Common::Utility::TRandom;

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// Copies the four channels unscaled, so the promotion's colours must already be in the range the
// engine uses.
engine::Color ToColor(const VARNOK::Orvane::Promotion::PromotionColor& c) {
    return {c.r, c.g, c.b, c.a};
}

bool Contains(const std::vector<int32_t>& themes, int32_t theme) {
    return std::find(themes.begin(), themes.end(), theme) != themes.end();
}

engine::Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

// Accepts null and returns null for a childless parent, so calls can be chained without checks in
// between.
engine::Transform* FirstChild(engine::Transform* parent) {
    return parent && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
}

// A board part of a set: the base model replaced, then the set's own model added.
void AddParts(const HoverboardBundle::CustomSet& set, engine::Transform* body, engine::Ref<engine::GameObject>& base) {
    if (!body) return;
    // The base model is replaced at most once. If themes 1 and 2 both bring a base, set 1 destroys
    // the original and adds its own; for set 2 the old base is gone or marked for destruction, so
    // only its modelPrefab is added.
    if (set.baseModelPrefab && base && !base->IsDestroyRequested()) {
        engine::Destroy(base.get());
        engine::Instantiate(set.baseModelPrefab.get(), body);
    }
    if (set.modelPrefab) engine::Instantiate(set.modelPrefab.get(), body);
}

} // namespace

void BoardBundleItem::Remap(const engine::CloneMap& map) {
    engine::RemapReferences(map, *this);
}

// The price is shown exactly as passed in, so the caller supplies it already formatted.
void BoardBundleItem::Init(Info::Boards::BoardId boardId, const std::string& price) {
    _boardId = boardId;
    if (engine::ui::Label* label = _boardPriceLabel.get()) label->SetText(price);
    _boardIcon.SetupDefaultTheme(boardId);
}

void BoardBundleItem::SetUpPresentation(const VARNOK::Orvane::Promotion::PromotionPresentation& presentation) {
    if (engine::ui::Sprite* background = _background.get()) {
        background->SetApplyGradient(true);
        background->SetGradientTop(ToColor(presentation.BackgroundColorTop()));
        background->SetGradientBottom(ToColor(presentation.BackgroundColorBottom()));
    }
    for (const engine::Ref<engine::ui::Sprite>& flare : _bgFlares)
        if (engine::ui::Sprite* sprite = flare.get()) sprite->SetColor(ToColor(presentation.BeamColor()));
    if (engine::ui::Sprite* flash = _bgFlash.get()) flash->SetColor(ToColor(presentation.FlashColor()));
}

void BoardBundleItem::SetupThemeInfo(Info::Boards::BoardId boardId, int32_t theme, int32_t powerIndex) {
    // powerIndex picks the icon slot, not the theme, and an index outside the slots is ignored.
    // With index 1 and theme 0, the second icon shows the board's default look; with theme 2 it
    // shows that theme.
    if (powerIndex < 0 || powerIndex >= static_cast<int32_t>(_bundleIcons.size())) return;
    BundleIcon& icon = _bundleIcons[static_cast<size_t>(powerIndex)];
    if (theme < 1)
        icon.SetupDefaultTheme(boardId);
    else
        icon.SetupTheme(boardId, theme);
}

// No other method here realigns the row, so a caller that changes its icons does this afterwards.
void BoardBundleItem::Align() {
    if (UI::Generic::Layout::HorizontalLayout* layout = _boardLayouter.get()) layout->Align();
}

void BoardBundleItem::SetupBoard(const std::vector<int32_t>& themes) {
    SetupBoard(_boardAnchor.get(), _boardId, themes);
}

void BoardBundleItem::SetupBoard(engine::Transform* modelPosition, Info::Boards::BoardId boardId,
                                 const std::vector<int32_t>& themes) {
    const auto& boards = Info::Boards::boardData();
    const auto board = boards.find(boardId);
    Menus::HoverboardModelPreviewFactory* factory = Menus::HoverboardModelPreviewFactory::Instance();
    // Checked before the preview is requested, so no model is made that would have nowhere to
    // hang.
    if (!modelPosition || board == boards.end() || !factory) return;
    engine::GameObject* root = factory->GetHoverboardModelPreview(board->second.boardModelName, boardId);
    if (!root) return;
    root->SetName(board->second.name);
    // Parented before dressing, because DressBoard places the teleport effect under the root's
    // parent.
    root->transform()->SetParent(modelPosition, false);
    DressBoard(root, modelPosition, themes);
}

// Poses the model and adds the parts its themes call for. Parts are added to whatever already
// hangs there, so it expects a model that has not been dressed before.
void BoardBundleItem::DressBoard(engine::GameObject* boardRoot, engine::Transform* modelPosition,
                                 const std::vector<int32_t>& themes) {
    if (!boardRoot) return;
    _boardRoot = boardRoot;
    engine::Transform* root = boardRoot->transform();
    // Exactly two themes select the MODEL_3 pose; none, one or three keep the ordinary one.
    const bool three = themes.size() == 2;
    root->SetLocalPosition(three ? MODEL_3_POSITION : MODEL_POSITION);
    root->SetLocalEulerAngles(three ? MODEL_3_LOCAL_ROTATION : MODEL_LOCAL_ROTATION);
    root->SetLocalScale(Uniform(DEFAULT_SCALE_FACTOR));

    const HoverboardBundle* bundle = boardRoot->GetComponentInChildren<HoverboardBundle>();
    // The expected hierarchy is root, then body as its first child, then the base model as the
    // body's first child. If a level is missing the pointers are null, and the steps that need
    // them are skipped.
    engine::Transform* body = FirstChild(root);
    engine::Transform* baseModel = FirstChild(body);
    engine::Ref<engine::GameObject> base(baseModel ? baseModel->gameObject() : nullptr);
    if (bundle) {
        const std::vector<HoverboardBundle::CustomSet>& sets = bundle->CustomSets();
        // Set 0 belongs to the undressed board, so its trail appears only when no theme was
        // chosen. In the sets, the index equals the theme number.
        if (themes.empty() && !sets.empty() && sets[0].VanityMenuFxPrefab && body) {
            engine::GameObject* trail = engine::Instantiate(sets[0].VanityMenuFxPrefab.get(), body);
            if (engine::ParticleSystem* particles = trail->GetComponentInChildren<engine::ParticleSystem>()) {
                SetupTrail(*trail, FX_POSITION);
                SetupTrailParticleSystem(*particles);
            }
        }
        // A first theme without a menu effect adds none of its parts.
        if (Contains(themes, 1) && sets.size() > 1 && sets[1].VanityMenuFxPrefab) AddParts(sets[1], body, base);
        if (Contains(themes, 2) && sets.size() > 2) {
            AddParts(sets[2], body, base);
            if (sets[2].ExtraMenuFXPrefab) {
                engine::GameObject* effect = engine::Instantiate(sets[2].ExtraMenuFXPrefab.get());
                auto* teleport = effect->GetComponent<UI::Effects::ATeleboardMenuEffect>();
                // Assigned even when null, so a reference from an earlier effect does not stay
                // behind.
                _teleboardMenuEffect = teleport;
                if (teleport) {
                    engine::Transform* t = effect->transform();
                    // The effect becomes the board's sibling, not its child: TeleboardEffect
                    // shrinks the board to zero, and a child would vanish with it.
                    t->SetParent(root->parent(), true);
                    // Read after SetParent, since a change of parent can alter the local scale. A
                    // local scale of 2 becomes 0.05.
                    const engine::Vector3 scale = t->localScale();
                    t->SetLocalScale({scale.x / 40.0f, scale.y / 40.0f, scale.z / 40.0f});
                    t->SetLocalPosition(engine::Vector3::zero());
                    teleport->Initialize(root, true);
                    RestartTeleport();
                } else {
                    // An effect without the expected component would remain in the scene with no
                    // parent, so it is removed again.
                    engine::Destroy(effect);
                }
            }
        }
    }
    // Done last, so that the parts and effects added above under the anchor get the layer too.
    if (modelPosition) Utility::SetLayerRecursively(modelPosition, MODEL_LAYER);
}

void BoardBundleItem::SetupTrail(engine::GameObject& trail, engine::Vector3 trailPosition) {
    for (engine::ParticleSystem* particles : trail.GetComponentsInChildren<engine::ParticleSystem>())
        particles->transform()->SetLocalPosition(engine::Vector3::zero());
    engine::Transform* t = trail.transform();
    t->SetLocalPosition(trailPosition);
    t->SetLocalScale(TRAIL_SCALE);
    t->SetLocalEulerAngles(TRAIL_EULER);
}

// Each particle starts at a random angle and size between the given limits and lives 0.2 seconds.
// The number alive is about the rate times 0.2, so a rate of 50 would keep roughly 10 visible.
void BoardBundleItem::SetupTrailParticleSystem(engine::ParticleSystem& trailParticleSystem) {
    trailParticleSystem.transform()->SetLocalPosition(engine::Vector3::zero());
    // The particle system takes its start rotation in radians.
    trailParticleSystem.main.startRotation =
        engine::MinMaxCurve(TRAIL_PARTICLE_SYSTEM_START_ROTATION * kDegreesToRadians,
                            TRAIL_PARTICLE_SYSTEM_END_ROTATION * kDegreesToRadians);
    trailParticleSystem.main.startSize = engine::MinMaxCurve(0.05f, 0.2f);
    trailParticleSystem.main.startLifetime = engine::MinMaxCurve(0.2f);
    trailParticleSystem.emission.rateOverTime = engine::MinMaxCurve(TRAIL_PARTICLE_SYSTEM_RATE_OVER_TIME);
}

void BoardBundleItem::Show() {
    // The loop may have been interrupted while the board was shrunk to zero, and restarting it
    // begins with a wait, so the scale is restored first.
    if (engine::GameObject* root = _boardRoot.get()) root->transform()->SetLocalScale(Uniform(DEFAULT_SCALE_FACTOR));
    RestartTeleport();
}

void BoardBundleItem::RestartTeleport() {
    UI::Effects::ATeleboardMenuEffect* teleport = _teleboardMenuEffect.get();
    if (!teleport) return;
    // Stopping first keeps two loops from running at once and hiding the board out of step. It
    // ends every coroutine started on this effect, not only the loop.
    teleport->StopAllCoroutines();
    teleport->StartCoroutine(TeleboardEffect());
}

// One cycle waits 1.5 to 3 seconds, hides the board by scaling it to zero, plays the effect for
// TELEPORT_SECONDS and shows the board again.
engine::Routine BoardBundleItem::TeleboardEffect() {
    while (true) {
        co_yield engine::WaitForSeconds{TRandom::Range(1.5f, 3.0f)};
        // Looked up anew after the wait, because the objects may have been destroyed meanwhile. If
        // either is gone the loop ends, and only RestartTeleport begins another.
        engine::GameObject* root = _boardRoot.get();
        UI::Effects::ATeleboardMenuEffect* teleport = _teleboardMenuEffect.get();
        if (!root || !teleport) co_return;
        root->transform()->SetLocalScale(engine::Vector3::zero());
        teleport->StartTeleboardEffect(TELEPORT_SECONDS, nullptr);
        co_yield engine::WaitForSeconds{TELEPORT_SECONDS};
        // The board may also disappear during the effect; then nothing is rescaled, and the next
        // pass ends the loop.
        if (engine::GameObject* shown = _boardRoot.get())
            shown->transform()->SetLocalScale(Uniform(DEFAULT_SCALE_FACTOR));
    }
}

void BoardBundleItem::GainFocus() {
    if (engine::Transform* anchor = _boardAnchor.get()) anchor->gameObject()->SetActive(true);
    if (engine::Transform* anchor = _boardBottomAnchor.get()) anchor->gameObject()->SetActive(true);
}

// The board model hangs under its anchor, so switching the anchors off hides it without destroying
// it, and GainFocus brings the same model back.
void BoardBundleItem::LoseFocus() {
    if (engine::Transform* anchor = _boardAnchor.get()) anchor->gameObject()->SetActive(false);
    if (engine::Transform* anchor = _boardBottomAnchor.get()) anchor->gameObject()->SetActive(false);
}

void BoardBundleItem::SetUpSplat(engine::Color splatBgColor, engine::Color splatLabelColor) {
    engine::ui::Sprite* splat = _bestSplat.get();
    if (!splat) return;
    splat->SetColor(splatBgColor);
    // Only the first label found under the splat is coloured; a splat without one still gets its
    // background colour.
    if (engine::ui::Label* label = splat->gameObject()->GetComponentInChildren<engine::ui::Label>())
        label->SetColor(splatLabelColor);
}

void BoardBundleItem::ShowStars(bool show) {
    if (engine::GameObject* stars = _starsDecoration.get()) stars->SetActive(show);
}

} // namespace UI::Popups::BoardBundlePopupInternal
