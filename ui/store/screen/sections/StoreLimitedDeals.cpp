/*
 * Chooses which deals appear in the store's limited deals section and builds their cells.
 * LoadDeals reads promotions and event sales and sorts them by priority; CreateLimitedDeals then
 * decides whether the section opens, lets FillSlots hand the deals out to two big and three small
 * slots, and has PlaceCells turn the filled slots into objects. The slots are the link between the
 * two halves: filling records a sale type, a payload and the time left, and placing reads them
 * back. A filled slot is not given to another deal, so Forget has to clear the slots before the
 * section is built again.
 */
#include "ui/store/screen/sections/StoreLimitedDeals.h"

#include <algorithm>
#include <boost/core/demangle.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "foundation/scheduling/timers/Timer.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/deals/StoreDealCells.h"
#include "ui/store/screen/sections/StoreSectionHost.h"

namespace {

using namespace VARNOK::Orvane::Promotion;
using SaleType = StoreCellType::SaleType;

using Localization::Localized;

// An empty widget that keeps a gap inside a block.
void Gap(engine::Transform* parent, int32_t height) {
    engine::GameObject* gap = engine::GameObject::Create(StoreSectionHost::kSpacerName);
    gap->transform()->SetParent(parent, false);
    gap->SetLayer(parent->gameObject()->layer());
    gap->AddComponent<engine::ui::Widget>()->SetDimensions(100, height);
}

// A null object, or one without a Layout, is passed over, so callers need no check of their own.
void AlignNowAndNextFrame(engine::GameObject* object) {
    auto* layout = object ? object->GetComponent<UI::Generic::Layout::Layout>() : nullptr;
    if (layout) layout->Align(false);
}

// Stricter than the opening test in CreateLimitedDeals, which does not look at the start time. A
// promotion with exactly zero time left counts as over.
bool Showable(const PromotionDefinition& promotion) {
    return promotion.IsEnabled() && promotion.StartTime() <= Tessal::CDateTime::Now() &&
           promotion.TimeLeftUTC() > TimeSpan();
}

} // namespace

// Slots go to whoever comes first, so callers must offer deals in order of importance. A wide deal
// tries Top, then Bottom, then the small slots from the left; a deal that is not wide goes
// straight to the small ones. With onlyBigCell the small slots are barred, so such a deal is left
// out when it is not wide or both big slots are taken. On empty slots, three wide sales without
// onlyBigCell land in Top, Bottom and Small1.
void StoreLimitedDeals::FillContainer(std::shared_ptr<StoreEventContainerPayload> eventPayload, SaleType saleType,
                                      TimeSpan timeLeft, bool onlyBigCell) {
    const bool canBeWide = eventPayload && eventPayload->cellAppearancePayload.canBeWide;
    StoreCellType* slot = nullptr;
    if (canBeWide && !_slots[Top].hasBeenFilled())
        slot = &_slots[Top];
    else if (canBeWide && !_slots[Bottom].hasBeenFilled())
        slot = &_slots[Bottom];
    else if (!onlyBigCell)
        for (int i : {Small1, Small2, Small3})
            if (!_slots[i].hasBeenFilled()) {
                slot = &_slots[i];
                break;
            }
    // A deal that finds no slot is dropped without a report; this is the normal end for low
    // priorities.
    if (!slot) return;
    slot->saletype = saleType;
    slot->storePayload = std::move(eventPayload);
    slot->timeLeft = timeLeft;
}

// Wraps the promotion in a new payload and passes it to FillContainer with the sale type that
// later picks the prefab. The first matching kind in the chain wins. Kinds passed with onlyBigCell
// set to true are shown only if their appearance allows a wide cell.
void StoreLimitedDeals::AddPromotion(const std::shared_ptr<PromotionDefinition>& promotion) {
    size_t index = 0;
    // The position in _promotions is also the position in _promotionAppearances. A promotion that
    // is not in the list leaves the payload's appearance at its defaults.
    while (index < _promotions.size() && _promotions[index] != promotion)
        ++index;
    auto payload = engine::ScriptableObject::CreateInstance<StoreEventContainerPayload>(promotion->name());
    payload->enabled = true;
    payload->promotion = promotion;
    if (index < _promotionAppearances.size()) payload->cellAppearancePayload = *_promotionAppearances[index];

    // Generic because the character and the board model are separate members that share these
    // field names.
    auto placement = [&](auto& model) {
        model.position = promotion->CellModelPosition();
        model.rotation = promotion->CellModelRotation();
        model.scale = promotion->CellModelScale();
        model.useWideCellSettings = promotion->useWideCellSettings;
        model.secondaryPosition = promotion->cellModelSecondaryPosition;
        model.secondaryRotation = promotion->cellModelSecondaryRotation;
        model.secondaryScale = promotion->cellModelSecondaryScale;
    };
    auto boardModel = [&](Info::Boards::BoardId board) {
        payload->useCharacter = false;
        payload->board.boardID = board;
        payload->board.animationClip = promotion->CellModelAnimationClip();
        placement(payload->board);
    };

    if (auto duo = std::dynamic_pointer_cast<DuoPromotion>(promotion)) {
        payload->duoPromotion = duo;
        FillContainer(payload, SaleType::DuoSale, promotion->TimeLeftUTC(), true);
    } else if (std::dynamic_pointer_cast<MultiStagePromotion>(promotion)) {
        FillContainer(payload, SaleType::MultiStage, promotion->TimeLeftLocal(), true);
    } else if (auto character = std::dynamic_pointer_cast<CharacterPromotion>(promotion)) {
        payload->useCharacter = true;
        // A promotion without a character id falls back to slick, so the cell still has a model to
        // show.
        payload->character.charID = character->GetCharacterId().value_or(Characters::CharacterId::slick);
        payload->character.charOutfitIndex = character->ThemeIndex();
        if (!character->CharacterAnimations().empty())
            payload->character.animationClip = character->CharacterAnimations().front();
        placement(payload->character);
        FillContainer(payload, SaleType::CharacterSale, promotion->TimeLeftUTC(), false);
    } else if (auto board = std::dynamic_pointer_cast<BoardPromotion>(promotion)) {
        boardModel(board->GetBoardId());
        FillContainer(payload, SaleType::BoardSale, promotion->TimeLeftUTC(), false);
    } else if (auto bundle = std::dynamic_pointer_cast<BoardBundlePromotion>(promotion)) {
        // Tested before FillContainer, so a refused bundle takes no slot and the next deal can
        // have it.
        if (payload->cellAppearancePayload.buttonAction != EventCellButtonAction::OpenPopup) {
            _host.ReportError(
                "A Board Bundle Promotion should always use ButtonAction OpenPopup. The promotion will not be "
                "shown");
            return;
        }
        payload->isBoardBundle = true;
        boardModel(bundle->GetBoardId());
        FillContainer(payload, SaleType::BoardBundle, promotion->TimeLeftLocal(), true);
    } else if (auto multiBoard = std::dynamic_pointer_cast<MultiBoardPromotion>(promotion)) {
        // Each entry takes a slot of its own, using the payload loaded from its asset but the time
        // left of the promotion. With empty slots and four entries that are not wide, three fill
        // the small row and the fourth is dropped.
        for (const std::string& entry : multiBoard->ShopEntries()) {
            auto sale = std::dynamic_pointer_cast<StoreEventContainerPayload>(engine::Resources::LoadAsset(entry));
            // A failed load and an asset of another type both end up null here; the entry is
            // reported and the remaining ones still get their turn.
            if (!sale) {
                _host.ReportError("Shop entry " + entry + " of " + promotion->name() + " is no event sale");
                continue;
            }
            FillContainer(sale, SaleType::BoardSale, promotion->TimeLeftUTC(), false);
        }
    } else if (auto characterBoard = std::dynamic_pointer_cast<CharacterBoardPromotion>(promotion)) {
        // The promotion being placed, not whichever one is current.
        payload->characterBoardPromotion = characterBoard;
        FillContainer(payload, SaleType::CharacterBoard, promotion->TimeLeftUTC(), true);
    } else if (auto characterBundle = std::dynamic_pointer_cast<CharacterBoardBundlePromotion>(promotion)) {
        payload->characterBoardBundlePromotion = characterBundle;
        FillContainer(payload, SaleType::CharacterBoardBundle, promotion->TimeLeftUTC(), true);
    } else if (std::dynamic_pointer_cast<CurrencyPackPromotion>(promotion) ||
               std::dynamic_pointer_cast<TripleItemPromotion>(promotion)) {
        // They have popups of their own.
    } else {
        // Through a reference to a polymorphic class, typeid yields the object's real type, so the
        // report names the actual kind and not PromotionDefinition.
        const PromotionDefinition& kind = *promotion;
        _host.ReportError("Promotion of type: " + boost::core::demangle(typeid(kind).name()) + " is not supported");
    }
}

// The order must agree with the indices Top, Bottom, Small1, Small2 and Small3. The size given
// here later decides between the big and the small prefab for character and board sales.
StoreLimitedDeals::StoreLimitedDeals(StoreSectionHost& host, const Prefabs& prefabs)
    : _host(host), _prefabs(prefabs), _slots{StoreCellType(StoreCellType::CellSize::Big),
                                             StoreCellType(StoreCellType::CellSize::Big),
                                             StoreCellType(StoreCellType::CellSize::Small),
                                             StoreCellType(StoreCellType::CellSize::Small),
                                             StoreCellType(StoreCellType::CellSize::Small)} {}

void StoreLimitedDeals::LoadDeals() {
    _promotions = engine::Resources::LoadAll<PromotionDefinition>("Promotions");
    _promotionAppearances.clear();
    std::vector<size_t> order(_promotions.size());
    for (size_t i = 0; i < _promotions.size(); ++i) {
        order[i] = i;
        const std::string& path = _promotions[i]->CellAppearancePayload();
        // An empty path still adds a default appearance, since both lists need one entry per
        // promotion to stay in step.
        _promotionAppearances.push_back(
            path.empty() ? std::make_shared<ShopEventContainerCellAppearancePayload>()
                         : engine::Resources::LoadSettings<ShopEventContainerCellAppearancePayload>(path));
    }
    // Sorts positions instead of the promotions, so that one order can be applied to both lists.
    // Lower cellPriority comes first and equal ones keep their loaded order: priorities 5, 1, 1
    // give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return _promotionAppearances[a]->cellPriority < _promotionAppearances[b]->cellPriority;
    });
    decltype(_promotions) promotions;
    decltype(_promotionAppearances) appearances;
    for (size_t i : order) {
        promotions.push_back(_promotions[i]);
        appearances.push_back(_promotionAppearances[i]);
    }
    _promotions = std::move(promotions);
    _promotionAppearances = std::move(appearances);

    _eventSales = engine::Resources::LoadAll<StoreEventContainerPayload>("EventSales");
    // Event sales carry their appearance inside the payload, so they can be sorted directly.
    std::stable_sort(_eventSales.begin(), _eventSales.end(), [](const auto& a, const auto& b) {
        return a->cellAppearancePayload.cellPriority < b->cellAppearancePayload.cellPriority;
    });
}

// Only the slots and references are cleared; the objects of the section are not destroyed here.
void StoreLimitedDeals::Forget() {
    for (StoreCellType& slot : _slots)
        slot.ResetStoreCellType();
    _contentTableLayout.reset();
    _limitedDealsObject.reset();
}

// The section opens for a welcome pack, an enabled promotion with time left, a running sale that
// can be wide, or at least three running sales of any shape. Two narrow sales alone do not open
// it. This is only a first test: FillSlots may still find too little to show, and the block is
// then taken away again.
void StoreLimitedDeals::CreateLimitedDeals() {
    bool open = UI::WelcomePackManager::welcomePackTimeLeft() > TimeSpan();
    for (size_t i = 0; !open && i < _promotions.size(); ++i)
        open = _promotions[i]->IsEnabled() && _promotions[i]->TimeLeftUTC() > TimeSpan();
    int running = 0;
    for (const auto& sale : _eventSales) {
        if (!sale->enabled || sale->timeLeft() <= TimeSpan()) continue;
        ++running;
        if (sale->cellAppearancePayload.canBeWide) open = true;
    }
    if (!open && running < 3) return;

    const UI::ColorData& palette = UI::ColorData::instance();
    _host.CreateSegmentDivider(
        {Localized("STORE_HEADER_LIMITED_DEALS"), palette.sun, palette.mahogany, palette.lightShadow});
    engine::GameObject* block = _host.Add(_prefabs.containerLayout.get());
    if (!block) return;
    // Has to be set before PlaceCells, because CreateLimitedDealsContainers takes its parent from
    // here and does nothing without it.
    _contentTableLayout = block;

    FillSlots();
    // Small slots fill from the left and FillSlots tops up a pair with the token cell, so a filled
    // Small2 means a full row. A single small deal is not enough to keep the block.
    if (!_slots[Top].hasBeenFilled() && !_slots[Bottom].hasBeenFilled() && !_slots[Small2].hasBeenFilled()) {
        // Detaching takes the block out of its parent at once, whenever the destruction itself
        // takes effect.
        block->transform()->SetParent(nullptr, false);
        engine::Destroy(block);
        _contentTableLayout.reset();
        _host.CreateSpacer(StoreSectionHost::SEGMENT_SPACING_HEIGHT);
        return;
    }
    PlaceCells(block);
    _host.CreateSpacer(StoreSectionHost::SEGMENT_SPACING_HEIGHT);
    AlignNowAndNextFrame(block);
}

bool StoreLimitedDeals::AllSlotsFilled() const {
    for (const StoreCellType& slot : _slots)
        if (!slot.hasBeenFilled()) return false;
    return true;
}

// The order of the steps is the ranking: the welcome pack claims Top, promotions come next, and
// event sales get what is left, whatever their cellPriority. The token cell has to come last, or
// it would take Small3 from a real deal.
void StoreLimitedDeals::FillSlots() {
    // Only the type is set, as the welcome cell is started with Init and gets neither payload nor
    // time left.
    if (UI::WelcomePackManager::welcomePackTimeLeft() > TimeSpan()) _slots[Top].saletype = SaleType::WelcomePack;
    for (const auto& promotion : _promotions) {
        // Once the slots are full, further promotions are not even examined, so no payloads are
        // created for them.
        if (AllSlotsFilled()) break;
        if (!Showable(*promotion)) continue;
        AddPromotion(promotion);
    }
    for (const auto& sale : _eventSales) {
        if (AllSlotsFilled()) break;
        if (!sale->IsShowable()) continue;
        FillContainer(sale, sale->useCharacter ? SaleType::CharacterSale : SaleType::BoardSale, sale->timeLeft(),
                      false);
    }
    // Completes a row of exactly two small deals. With one, Small3 stays empty and PlaceCells
    // builds no row.
    if (_slots[Small2].hasBeenFilled() && !_slots[Small3].hasBeenFilled()) _slots[Small3].saletype = SaleType::Token;
}

// Cells and gaps are added to the block in the order Top, small row, Bottom. The big slots pass no
// container because their cells hang directly from the block.
void StoreLimitedDeals::PlaceCells(engine::GameObject* block) {
    if (_slots[Top].hasBeenFilled()) {
        CreateLimitedDealsContainers(_slots[Top], nullptr);
        Gap(block->transform(), StoreSectionHost::ELEMENT_SPACING_HEIGHT);
    }
    // Small3 is the last small slot to be filled, so testing it alone tells that the row is
    // complete.
    if (_slots[Small3].hasBeenFilled()) {
        if (engine::GameObject* row = _host.Add(_prefabs.smallContainerLayout.get(), block->transform())) {
            Gap(block->transform(), StoreSectionHost::ELEMENT_SPACING_HEIGHT);
            for (int i : {Small1, Small2, Small3})
                CreateLimitedDealsContainers(_slots[i], row->transform());
            // The row is aligned once its cells exist, and before CreateLimitedDeals aligns the
            // block around it.
            AlignNowAndNextFrame(row);
        }
    }
    if (_slots[Bottom].hasBeenFilled()) CreateLimitedDealsContainers(_slots[Bottom], nullptr);
}

// Maps the sale type to a prefab and a parent. Small and token cells go into containerLayout, the
// others into the block.
void StoreLimitedDeals::CreateLimitedDealsContainers(StoreCellType& cellType, engine::Transform* containerLayout) {
    engine::GameObject* blockObject = _contentTableLayout.get();
    if (!blockObject) return;
    engine::Transform* block = blockObject->transform();
    engine::GameObject* prefab = nullptr;
    engine::Transform* parent = block;
    bool scrollTarget = false;
    switch (cellType.saletype) {
    case SaleType::NotSet:
        return;
    case SaleType::DuoSale:
    case SaleType::CharacterBoardBundle:
        prefab = _prefabs.bundleContainer.get();
        scrollTarget = true;
        break;
    case SaleType::CharacterSale:
    case SaleType::BoardSale:
    case SaleType::BoardBundle:
        // The same sale type can sit in either size of slot, so the slot and not the deal picks
        // the prefab.
        if (cellType.cellSize == StoreCellType::CellSize::Small) {
            prefab = _prefabs.eventContainerSmall.get();
            parent = containerLayout;
        } else {
            prefab = _prefabs.eventContainerBig.get();
            scrollTarget = true;
        }
        break;
    case SaleType::WelcomePack:
        prefab = _prefabs.welcomePackCell.get();
        break;
    case SaleType::Token:
        prefab = _prefabs.smallTokenSaleEvent.get();
        parent = containerLayout;
        break;
    case SaleType::CharacterBoard:
        prefab = _prefabs.characterBoardContainer.get();
        scrollTarget = true;
        break;
    case SaleType::MultiStage:
        prefab = _prefabs.promotionContainer.get();
        scrollTarget = true;
        break;
    }
    // A prefab that is not set, or a small cell without a row, leaves the slot without a cell.
    if (!prefab || !parent) return;
    engine::GameObject* cell = _host.Add(prefab, parent);
    if (cellType.saletype == SaleType::WelcomePack) {
        if (auto* welcome = cell->GetComponent<IWelcomePackCell>()) welcome->Init();
    } else if (cellType.saletype != SaleType::Token) {
        // Token slots hold no payload and are left as created. For the rest, the time left was
        // measured when FillSlots ran, earlier in the same build.
        if (auto* deal = cell->GetComponent<IStoreDealCell>()) {
            deal->Setup(cellType.storePayload);
            deal->SetEndtime(cellType.timeLeft);
        }
    }
    // A later cell replaces an earlier one, so with big deals in both Top and Bottom the reference
    // ends on the Bottom cell. Small cells, the token and the welcome pack leave it unchanged.
    if (scrollTarget) _limitedDealsObject = cell->transform();
}
