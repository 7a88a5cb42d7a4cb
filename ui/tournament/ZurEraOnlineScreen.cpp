// The tournament screen and the game-over tournament tab, with their templates built
// in code: header, banner, results element, offline panel, standings list and its
// row templates, loading overlay and maintenance view.
#include "ui/tournament/ZurEraOnlineScreen.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/config/AgeRestriction.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/social/friends/FriendsFooter.h"
#include "ui/social/login/FacebookLoginPromotion.h"
#include "ui/tournament/ZurEraCells.h"
#include "ui/tournament/ZurEraStateHelpers.h"

namespace ZurEra::UI {

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Sizes shared by the row templates and the list. At its template height the list has room for 280
// / 40 = 7 full rows.
constexpr int32_t kRowWidth = 280;
constexpr int32_t kRowHeight = 40;
constexpr int32_t kListHeight = 280;

// Builds the template of a player's row. Depths decide what covers what: the background lies
// lowest at 3, the glow at 6 is over the medal at 5, and the flag at 6 is over its shadow at 5.
// The parts that depend on the player, such as medal and flag, are switched on or off when the row
// is refreshed.
engine::GameObject* PlayerRowTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("ZurEraPlayerCell");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kRowHeight);
    // The row script keeps a reference to each part made below; a part left out would simply not
    // be drawn, except that without the name the row does not refresh at all.
    auto* cell = row->AddComponent<ZurEraPlayerCell>();
    cell->_background = WidgetPart<Sprite>(*row, "Background", kRowWidth, kRowHeight, 3);
    cell->_picture = WidgetPart<engine::ui::TextureWidget>(*row, "Picture", 32, 32, 4, {-120, 0, 0});
    cell->_name = WidgetPart<Label>(*row, "Name", 120, 24, 4, {-95, 0, 0});
    cell->_medal = WidgetPart<Sprite>(*row, "Medal", 24, 24, 5, {40, 0, 0});
    cell->_glow = WidgetPart<Sprite>(*row, "Glow", 32, 32, 6, {40, 0, 0});
    cell->_flag = WidgetPart<Sprite>(*row, "Flag", 18, 12, 6, {50, -8, 0});
    // One unit lower than the flag, so that an edge of it shows underneath.
    cell->_shadow = WidgetPart<Sprite>(*row, "Shadow", 18, 12, 5, {50, -9, 0});
    cell->_score = WidgetPart<Label>(*row, "Score", 70, 24, 4, {130, 0, 0});
    cell->_competitorIcon = WidgetPart<Sprite>(*row, "Competitor", 14, 14, 6, {-108, -12, 0});
    return row;
}

engine::GameObject* HeaderTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("RankHeader");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kRowHeight);
    auto* header = row->AddComponent<RankHeader>();
    header->_background = WidgetPart<Sprite>(*row, "Background", kRowWidth, kRowHeight, 3);
    // A strip along the top edge: half the row's height less half its own, 20 - 4 = 16.
    header->_backgroundCorners = WidgetPart<Sprite>(*row, "Corners", kRowWidth, 8, 3, {0, 16, 0});
    header->_title = WidgetPart<Label>(*row, "Title", 160, 24, 4, {-50, 0, 0});
    // The header's shadow colour has a visible effect only with this style set.
    header->_title->SetEffectStyle(engine::ui::LabelEffect::Shadow);
    header->_best = WidgetPart<Label>(*row, "Best", 100, 20, 4, {90, 0, 0});
    // Gets the same text as the title, but the header code keeps it hidden.
    header->_rankMedal = WidgetPart<Label>(*row, "Medal", 100, 20, 4, {0, 0, 0});
    return row;
}

// A gap of 8 between rank groups; it has no script because nothing in it changes.
engine::GameObject* SpaceTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("ZurEraSpaceCell");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, 8);
    return row;
}

// As tall as a player's row, so a rank nobody holds takes the same room as one with a single
// player. Its background is tinted by rank when the row is set up.
engine::GameObject* EmptyTemplate() {
    engine::GameObject* row = engine::GameObject::CreateAsset("ZurEraEmptyCell");
    row->AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kRowHeight);
    row->AddComponent<ZurEraEmptyCell>()->background = WidgetPart<Sprite>(*row, "Background", kRowWidth, kRowHeight, 3);
    return row;
}

// Builds the strip with the week on the left and the state on the right. It is an asset of its own
// and not part of the screen's tree.
engine::GameObject* BannerTemplate() {
    engine::GameObject* banner = engine::GameObject::CreateAsset("ZurEraNormalState");
    auto* helper = banner->AddComponent<ZurEraNormalStateHelper>();
    helper->_background = WidgetPart<Sprite>(*banner, "Background", kRowWidth, 36, 3);
    helper->_leftLabel = WidgetPart<Label>(*banner, "Week", 130, 24, 4, {-70, 0, 0});
    helper->_rightLabel = WidgetPart<Label>(*banner, "State", 130, 24, 4, {70, 0, 0});
    helper->_rightLabel->SetSupportEncoding(true);
    return banner;
}

engine::GameObject* ResultsTemplate() {
    engine::GameObject* results = engine::GameObject::CreateAsset("ZurEraResultState");
    // The collider and the button script share this object, so that a tap on the sprite reaches
    // the script. The labels are its children and stand relative to it.
    Sprite* fill = WidgetPart<Sprite>(*results, "ResultsButton", kRowWidth, 44, 4);
    fill->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    auto* button = fill->gameObject()->AddComponent<ZurEraResultsButton>();
    button->_weekLabel = WidgetPart<Label>(*fill->gameObject(), "Week", 100, 20, 5, {-85, 0, 0});
    button->_finishedLabel = WidgetPart<Label>(*fill->gameObject(), "Finished", 80, 20, 5, {0, 0, 0});
    button->_buttonLabel = WidgetPart<Label>(*fill->gameObject(), "Get", 90, 24, 5, {90, 0, 0});
    return results;
}

// A column of the object's children, centred on it, 6 apart.
::UI::Generic::Layout::VerticalLayout* Column(engine::GameObject& go) {
    auto* column = go.AddComponent<::UI::Generic::Layout::VerticalLayout>();
    column->padding = 6;
    return column;
}

// Everything the two hosts show, under `root`.
void BuildContent(engine::GameObject& root, ZurEraStandingsHost& host) {
    // Both hosts keep their parts in the same structure, which lets one builder serve the full
    // screen and the game-over tab. Everything built here is stored there, so the shared standings
    // code works without knowing which host it is in.
    ZurEraStandingsHost::Parts& p = host.parts;
    // All that belongs to the standings hangs under this one object and the maintenance view under
    // another, so either can be shown or hidden as a whole.
    engine::GameObject* normal = Part(root, "GlobalStateNormal");
    p._globalStateNormal = normal;
    p._titleLabel = WidgetPart<Label>(*normal, "Title", 260, 30, 3, {0, 205, 0});
    engine::GameObject* country = Part(*normal, "Country", {0, 180, 0});
    p._countryLayout = country->AddComponent<::UI::Generic::Layout::HorizontalLayout>();
    p._flagSprite = WidgetPart<Sprite>(*country, "Flag", 30, 20, 3);
    p._countryLabel = WidgetPart<Label>(*country, "Name", 200, 24, 3);

    // Only the empty containers are placed in the tree; the templates for the banner and the
    // results element are kept beside them as separate assets.
    p._normalStateContainer = Part(*normal, "NormalState", {0, 150, 0});
    p._normalStatePrefab = BannerTemplate();
    p._resultStateContainer = Part(*normal, "ResultState", {0, 110, 0});
    p._resultStatePrefab = ResultsTemplate();

    Sprite* offline = WidgetPart<Sprite>(*normal, "OfflineState", kRowWidth, 60, 4, {0, 140, 0});
    // Without a collider the panel could not be tapped to try again. It is fitted after the sprite
    // has its size.
    offline->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(offline);
    auto* panel = offline->gameObject()->AddComponent<ZurEraOfflineStateHelper>();
    // Pressed look while it offers to try again; the panel turns it off while connecting.
    offline->gameObject()->AddComponent<UIButtonOverlayOff>()->_fillSprite = offline;
    // Each group a column centred on the panel, so that a text of two lines keeps the
    // rest of its group clear of it.
    engine::GameObject* tryAgain = Part(*offline->gameObject(), "TryAgain");
    // The panel has two groups of content, one that offers another try and one for the time it is
    // connecting.
    panel->_tryAgainState = tryAgain;
    panel->_tryAgainLayout = Column(*tryAgain);
    panel->_tryAgainDescriptionLabel = WidgetPart<Label>(*tryAgain, "Description", 260, 24, 5, {0, 12, 0});
    // The text keeps its width of 260 and grows in height, so a long translation wraps instead of
    // running off the panel.
    panel->_tryAgainDescriptionLabel->SetOverflowMethod(engine::ui::Overflow::ResizeHeight);
    panel->_tryAgainButtonLabel = WidgetPart<Label>(*tryAgain, "Button", 160, 24, 5, {0, -14, 0});
    engine::GameObject* loading = Part(*offline->gameObject(), "Loading");
    panel->_loadingState = loading;
    panel->_loadingLayout = Column(*loading);
    panel->_loadingLabel = WidgetPart<Label>(*loading, "Connecting", 260, 24, 5);
    p._offlineState = offline->gameObject();

    engine::GameObject* list = Part(*normal, "List", {0, -40, 0});
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(*list, kRowWidth, kListHeight);
    // The area is what the hosts later resize to make room for the login banner, while the view is
    // what holds the rows.
    p._scrollPanel = parts.area;
    p._zurEraListView = parts.view;
    // One template for each kind of row that the list builder produces: player, header, spacer and
    // empty row.
    p._playerPrefab = PlayerRowTemplate();
    p._rankHeaderPrefab = HeaderTemplate();
    p._spaceCell = SpaceTemplate();
    p._emptyCell = EmptyTemplate();

    // The social-login banner below the list, shown while the player is not logged in.
    engine::GameObject* promotion = Part(*normal, "FacebookLoginContent", {0, -200, 0});
    p._facebookLoginContent = promotion->AddComponent<engine::ui::Widget>();
    // The height of 90 matters beyond this line, because both hosts add it to the list's bottom
    // offset when the banner is shown.
    p._facebookLoginContent->SetDimensions(kRowWidth, 90);
    promotion->AddComponent<engine::ui::Panel>()->SetDepth(4);
    FacebookLoginPromotion::CreateForTournament(*promotion);
    // Starts hidden; it is switched on only after the own row has been placed and the login and
    // restriction checks allow it.
    promotion->SetActive(false);

    // At depth 20 it lies over the rest of the content, which uses 3 to 6, and its collider
    // catches taps meant for what is behind it while it is active.
    Sprite* overlay = WidgetPart<Sprite>(root, "LoadingOverlay", 320, 480, 20);
    overlay->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(overlay);
    p.loadingOverlay = overlay->gameObject();
    overlay->gameObject()->SetActive(false);

    engine::GameObject* maintenance = Part(root, "GlobalStateMaintenance");
    p._globalStateMaintenance = maintenance;
    // The three lines one under the other over the character, however many lines each takes.
    engine::GameObject* lines = Part(*maintenance, "Lines", {0, 30, 0});
    p._maintenanceLabelLayout = Column(*lines);
    p._maintenanceLabel1 = WidgetPart<Label>(*lines, "Line1", 260, 30, 3, {0, 30, 0});
    p._maintenanceLabel2 = WidgetPart<Label>(*lines, "Line2", 260, 24, 3, {0, 0, 0});
    p._maintenanceLabel3 = WidgetPart<Label>(*lines, "Line3", 260, 24, 3, {0, -30, 0});
    // Each line may wrap and grow in height; the column then spaces them by their real heights.
    for (Label* line : {p._maintenanceLabel1.get(), p._maintenanceLabel2.get(), p._maintenanceLabel3.get()})
        line->SetOverflowMethod(engine::ui::Overflow::ResizeHeight);
    // An empty widget that marks the place and size of the character, which is not built as part
    // of this template.
    p._maintenanceCharacterGuide =
        WidgetPart<engine::ui::Widget>(*maintenance, "CharacterGuide", 80, 120, 3, {0, -90, 0});
    // Hidden at first, so a newly built host starts with the standings part active.
    maintenance->SetActive(false);
}

// Builds the full screen. The screen component is added first because the content builder writes
// into its parts, and the friends footer is added only here, not to the game-over tab.
void BuildScreen(engine::GameObject& root) {
    auto* screen = root.AddComponent<ZurEraOnlineScreen>();
    root.AddComponent<engine::ui::Panel>();
    BuildContent(root, *screen);
    FriendsFooter::Create(root);
}

// No promotion while logged in or while the incentives are not allowed.
bool PromotionHidden() {
    // One true condition is enough to hide the banner.
    return SocialNetwork::facebookIsLoggedIn() || Info::AgeRestriction::isRestricted() ||
           Info::CountryRestriction::isFacebookIncentivesDisallowed();
}

// Shown, with the tournament's texts and its own login button (which needs no click action).
void ShowPromotion(engine::ui::Widget& promotion) {
    // Runs again on each rebuild of the list, so the banner is set up afresh. The game-over tab
    // passes the tournament screen's name as well.
    promotion.gameObject()->SetActive(true);
    if (auto* banner = promotion.GetComponent<FacebookLoginPromotion>()) banner->Init(::UIScreens::ZURERA_SCREEN, {});
}

} // namespace

// ---- the screen

std::string ZurEraOnlineScreen::TemplatePath() {
    return ScreenTemplatePath(::UIScreens::ZURERA_SCREEN);
}

void ZurEraOnlineScreen::BuildTemplate(engine::GameObject& root) {
    BuildScreen(root);
}

ENGINE_REMAP_REFERENCES(ZurEraOnlineScreen, UIScreen)

void ZurEraOnlineScreen::HandleSafeArea() {
    // Makes room for the unsafe edges of the display: the list's bottom and the banner go up, the
    // title goes down. The shifts are added to the current positions, so a second call would move
    // everything twice; it is therefore called from Init and not from Show. With a top offset of
    // 44, for example, the title goes from 205 to 161.
    if (!Utilities::SafeArea::IsRestricted()) return;
    if (engine::ui::Widget* panel = parts._scrollPanel.get())
        SetBottomOffset(panel, panel->bottomAnchor.absolute + static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM()));
    if (engine::ui::Label* title = parts._titleLabel.get()) {
        engine::Vector3 at = title->transform()->localPosition();
        at.y -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
        title->transform()->SetLocalPosition(at);
    }
    if (engine::ui::Widget* promotion = parts._facebookLoginContent.get()) {
        engine::Vector3 at = promotion->transform()->localPosition();
        at.y += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
        promotion->transform()->SetLocalPosition(at);
    }
}

void ZurEraOnlineScreen::Init() {
    // The insets are applied to the template's positions before the shared code sets up the
    // content.
    HandleSafeArea();
    InitContent();
}

void ZurEraOnlineScreen::Show() {
    ShowContent();
}

void ZurEraOnlineScreen::Hide() {
    HideContent();
}

void ZurEraOnlineScreen::GainFocus() {
    // The screen may get focus back after another one was closed over it. If a payout has just
    // taken place, the steps that follow it start now, when the player can see them.
    UIScreen::GainFocus();
    // The controller is asked for only if one already exists; without it there is nothing to
    // follow up.
    UIScreenController* screens = UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr;
    if (screens && screens->justPaidOutZurEra) StartPostPayoutRoutines();
}

// The character stands under the menu's model anchor, not under this screen.
void ZurEraOnlineScreen::OnDestroy() {
    UIScreen::OnDestroy();
    DestroyMaintenanceCharacterModel();
}

// Called by the list builder straight after the own row is placed. It decides whether the login
// banner is shown and sets the list's bottom edge to match. The flag belongs to the build in
// progress, so a second call in the same build changes nothing once the banner is in.
void ZurEraOnlineScreen::AddFacebookButtonAfterMe(bool& isFacebookButtonAdded) {
    if (isFacebookButtonAdded) return;
    // The offsets below replace the list's bottom edge instead of adding to it, so the safe-area
    // inset applied in Init has to be counted in again or it would be lost.
    const float inset =
        Utilities::SafeArea::IsRestricted() ? static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM()) : 0.0f;
    engine::ui::Widget* promotion = parts._facebookLoginContent.get();
    if (PromotionHidden() || !promotion) {
        // Without the banner the list reaches further down, and the flag stays false because
        // nothing was added.
        SetBottomOffset(parts._scrollPanel.get(), kBottomOffsetWithoutPromotion + inset);
        if (promotion) promotion->gameObject()->SetActive(false);
        return;
    }
    isFacebookButtonAdded = true;
    // The list ends above the banner: the banner's height, 90 in the template, plus a fixed gap
    // and the inset.
    SetBottomOffset(parts._scrollPanel.get(),
                    static_cast<float>(promotion->height()) + kBottomOffsetOverPromotion + inset);
    ShowPromotion(*promotion);
}

// ---- the game-over tab

ENGINE_REMAP_REFERENCES(GameOverZurEraContent, engine::Behaviour)

std::string GameOverZurEraContent::TemplatePath() {
    return std::string(TEMPLATE_PATH);
}

void GameOverZurEraContent::BuildTemplate(engine::GameObject& root) {
    // Takes the tab area's span once the screen anchors it there.
    root.AddComponent<engine::ui::Widget>()->SetDimensions(kRowWidth, kListHeight);
    // The component has to exist before the content is built, because the builder stores the parts
    // in it.
    auto* content = root.AddComponent<GameOverZurEraContent>();
    BuildContent(root, *content);
    // The tab has no fixed size, so the overlay is anchored to the root instead of staying at 320
    // by 480. Its collider is set to follow the size, or taps near the edges could get past it.
    // The overlay itself was created just above, so it is used without a check.
    if (auto* overlay = content->parts.loadingOverlay->GetComponent<engine::ui::Widget>()) {
        overlay->autoResizeBoxCollider = true;
        overlay->SetAnchor(root.transform());
    }
    // Woken only under its tab, by the screen that places it.
    root.SetActive(false);
}

void GameOverZurEraContent::Init() {
    // Marks the tab as set up, which keeps later activations from doing it again and lets
    // OnDisable know there is something to hide.
    _shown._hasInitialised = true;
    InitContent();
}

// The template is inactive, so the first activation is also the moment for the one-time setup.
// Later activations only show the content and listen for popups again.
void GameOverZurEraContent::OnEnable() {
    if (!_shown._hasInitialised) Init();
    ShowContent();
    // The subscriptions are kept in fields and last only while the tab is enabled; the handlers
    // use this object, so they must not outlive it.
    _popupShown = UIScreenController::OnPopupShown.Subscribe([this](const std::string& name) { OnPopupShown(name); });
    _lastPopupClosed = UIScreenController::OnLastPopupClosed.Subscribe([this] { OnLastPopupClosed(); });
}

void GameOverZurEraContent::OnDisable() {
    // Before the first setup there is no content to hide and no subscription to drop.
    if (!_shown._hasInitialised) return;
    HideContent();
    // Dropping the subscriptions means that popups opened while another tab is shown no longer
    // change this one's state.
    _popupShown.reset();
    _lastPopupClosed.reset();
}

void GameOverZurEraContent::OnDestroy() {
    // The character is not a child of this tab, so it would stay behind if it were not removed
    // explicitly.
    DestroyMaintenanceCharacterModel();
}

void GameOverZurEraContent::OnPopupShown(const std::string&) {
    // Stays set until the last popup has closed, however many are open by then.
    _shown._alreadyShowingPopup = true;
}

void GameOverZurEraContent::OnLastPopupClosed() {
    _shown._alreadyShowingPopup = false;
    UIScreenController* screens = UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr;
    // The tab's counterpart to the screen's focus check: the steps after a payout wait until no
    // popup covers the standings.
    if (screens && screens->justPaidOutZurEra) StartPostPayoutRoutines();
}

// Makes the same decision as the full screen, but without safe-area insets, because the tab does
// not move its parts for them.
void GameOverZurEraContent::AddFacebookButtonAfterMe(bool& isFacebookButtonAdded) {
    if (isFacebookButtonAdded) return;
    engine::ui::Widget* promotion = parts._facebookLoginContent.get();
    if (PromotionHidden() || !promotion) {
        SetBottomOffset(parts._scrollPanel.get(), kBottomOffsetWithoutPromotion);
        if (promotion) promotion->gameObject()->SetActive(false);
        return;
    }
    isFacebookButtonAdded = true;
    // Here the banner's own bottom offset takes the place of the fixed gap. With a height of 90
    // and an offset of 10, the list would end 100 up, level with the banner's top.
    SetBottomOffset(parts._scrollPanel.get(),
                    static_cast<float>(promotion->height()) + promotion->bottomAnchor.absolute);
    ShowPromotion(*promotion);
}

} // namespace ZurEra::UI
