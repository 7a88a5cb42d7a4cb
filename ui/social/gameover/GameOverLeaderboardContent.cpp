/*
 * Runs a leaderboard list inside a game-over tab by passing its widgets to a shared list host,
 * which holds the content and does the reloading. The first enable builds the content, the adapter
 * and the login; each enable then follows changes and schedules a reload for the next frame.
 * Disabling stops the following and tells the login, but keeps what was built for the next
 * showing. The template at the end creates the widgets that ListParts hands over.
 */
#include "ui/social/gameover/GameOverLeaderboardContent.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/social/login/FacebookLoginPromotion.h"

#include <string>

GameOverLeaderboardContent::~GameOverLeaderboardContent() = default;

ENGINE_REMAP_REFERENCES(GameOverLeaderboardContent, engine::Behaviour)

void GameOverLeaderboardContent::Init() {
    _shown._hasInitialised = true;
    // The content is rebuilt before the adapter is made, because the adapter is constructed from
    // its cells.
    _shown._list.Rebuild(ListParts());
    LeaderboardListAdapter::Templates templates{_friendTemplate, _spaceTemplate, _headerTemplate};
    const engine::Ref<GameOverLeaderboardContent> self(this);
    _shown._list.adapter = std::make_shared<LeaderboardListAdapter>(
        _shown._list.content.cells(), templates, LeaderboardListAdapter::Kinds::GameOverTab,
        [self](engine::Transform& row) {
            // Hangs the top edge of the lock overlay on the row the adapter passes in, so the
            // overlay starts at that row and moves with it. The tab and the overlay are looked up
            // at call time, as either may be gone by then.
            if (GameOverLeaderboardContent* tab = self.get())
                if (engine::ui::Widget* sizer = tab->_overlaySizer.get()) sizer->topAnchor.target = &row;
        });
    _shown._login = std::make_unique<FacebookListLogin>(FacebookListLogin::Owner::GameOverLeaderboardTab,
                                                        FacebookListLogin::ReloadOf(*this));
}

void GameOverLeaderboardContent::OnEnable() {
    if (!_shown._hasInitialised) Init();
    const std::function<void()> reload = FacebookListLogin::ReloadOf(*this);
    _shown._list.Follow(reload);
    if (engine::ui::Label* title = _titleLabel.get()) {
        // The text is looked up on each enable rather than stored in the template, so the title
        // uses the language current at that showing.
        title->SetText(Localization::Localized("HIGH_SCORES_TITLE"));
        title->SetColor(UI::ColorData::instance().midnight);
    }
    _shown._nextFrame = StartCoroutine(Tessal::Common::Utility::CoroutineUtil::ExecuteActionNextFrame(reload));
}

// Init does not run again on the next enable, so the login object must survive here; it is told
// that its owner is hidden, not destroyed.
void GameOverLeaderboardContent::OnDisable() {
    _shown._list.StopFollowing();
    if (_shown._login) _shown._login->OnOwnerHidden();
}

// Collected anew for each call, so Init and ReloadFriends both pass the references as they stand
// at that moment.
LeaderboardListHost::Parts GameOverLeaderboardContent::ListParts() {
    return {_facebookContent, _lockContent, _scrollView, _overlaySizer, true, FacebookListLogin::ClickedBy(*this)};
}

void GameOverLeaderboardContent::ReloadFriends() {
    // The anchors are brought up to date first, so the reload works with the panel's current size.
    if (engine::ui::Widget* panel = _scrollPanel.get()) panel->ResetAndUpdateAnchors();
    _shown._list.Reload(ListParts());
}

// Short-circuits to false while Init has not yet made the login.
bool GameOverLeaderboardContent::FacebookClicked() {
    return _shown._login && _shown._login->FacebookClicked();
}

// ---- the template

namespace {

void BuildLeaderboardTab(engine::GameObject& root) {
    using engine::ui::Label;
    using engine::ui::Sprite;
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    constexpr int32_t kListWidth = LeaderboardTemplates::kRowWidth;
    constexpr int32_t kListHeight = 260;
    // Takes the tab area's span once anchored there.
    root.AddComponent<engine::ui::Widget>()->SetDimensions(kListWidth, kListHeight);
    auto* content = root.AddComponent<GameOverLeaderboardContent>();
    content->_titleLabel = WidgetPart<Label>(root, "Title", 240, 30, 5, {0.0f, 160.0f, 0.0f});
    engine::GameObject* list = Part(root, "List", {0.0f, 10.0f, 0.0f});
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(*list, kListWidth, kListHeight);
    content->_scrollPanel = parts.area;
    content->_scrollView = parts.view;
    // The lock content has the same offset as the list, and its overlay the same width and height,
    // so it covers the list area. Its panel has depth 3 and the banner's has 4, which puts the
    // banner in front of the overlay.
    engine::GameObject* lock = Part(root, "LockContent", {0.0f, 10.0f, 0.0f});
    lock->AddComponent<engine::ui::Panel>()->SetDepth(3);
    content->_overlaySizer = WidgetPart<Sprite>(*lock, "LockOverlay", kListWidth, kListHeight, 1);
    content->_lockContent = lock;
    engine::GameObject* banner = Part(root, "FacebookContent", {0.0f, -150.0f, 0.0f});
    banner->AddComponent<engine::ui::Panel>()->SetDepth(4);
    FacebookLoginPromotion::Create(*banner);
    content->_facebookContent = banner;
    content->_friendTemplate = LeaderboardTemplates::FriendRow();
    content->_spaceTemplate = LeaderboardTemplates::SpaceRow();
    content->_headerTemplate = LeaderboardTemplates::HeaderRow();
    // Woken only under its tab, by the screen that places it.
    root.SetActive(false);
}

} // namespace

std::string GameOverLeaderboardContent::TemplatePath() {
    return std::string(TEMPLATE_PATH);
}

// Leaves the root inactive, so whoever places the tab has to activate it before OnEnable can run.
void GameOverLeaderboardContent::BuildTemplate(engine::GameObject& root) {
    BuildLeaderboardTab(root);
}
