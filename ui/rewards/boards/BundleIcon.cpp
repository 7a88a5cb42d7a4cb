/*
 * Dresses one theme icon by switching its widgets on, then writing colours, a sprite name and a
 * title into them. Both theme set-ups end in Apply: one looks the theme up by board and number,
 * the other is handed it. Every reference is checked before use, so a template may leave widgets
 * unset.
 */
#include "ui/rewards/boards/BundleIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <string>

namespace UI::Popups::BoardBundlePopupInternal {

namespace {

using Localization::Localized;

void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

} // namespace

void BundleIcon::Remap(const engine::CloneMap& map) {
    engine::RemapReferences(map, *this);
}

void BundleIcon::EnableOrDisableTheme(bool enable) {
    SetActive(_bundleIconBackground.get(), enable);
    SetActive(_bundleIcon.get(), enable);
    SetActive(_bundleIconFrame.get(), enable);
    SetActive(_bundleIconLabel.get(), enable);
}

// Only the two colours and the label change here; the icon keeps the sprite name it already has.
void BundleIcon::SetupDefaultTheme(Info::Boards::BoardId boardId) {
    EnableOrDisableTheme(true);
    if (engine::ui::Sprite* background = _bundleIconBackground.get())
        background->SetColor(GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_FILL);
    if (engine::ui::Sprite* icon = _bundleIcon.get())
        icon->SetColor(GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_ICON);
    engine::ui::Label* label = _bundleIconLabel.get();
    if (!label) return;
    const auto& boards = Info::Boards::boardData();
    // A board missing from the table gives an empty name, which still goes through the suffix
    // format.
    const auto board = boards.find(boardId);
    const std::string name = board != boards.end() ? Localized(board->second.name) : std::string();
    label->SetText(LocalizedFormat::Format(Localized("BOARD_DISPLAY_NAME_WITH_SUFFIX"), name));
}

void BundleIcon::SetupTheme(Info::Boards::BoardId boardId, int32_t theme) {
    EnableOrDisableTheme(true);
    const std::vector<HoverboardThemes::HoverboardTheme>* themes =
        HoverboardThemes::TryGetCustomThemesForBoard(boardId);
    // Theme numbers start at 1 and the list at 0. With three themes, theme 3 reads index 2, while
    // 0 and 4 return before Apply.
    if (!themes || theme < 1 || theme > static_cast<int32_t>(themes->size())) return;
    Apply((*themes)[static_cast<size_t>(theme - 1)]);
}

void BundleIcon::SetupTheme(const HoverboardThemes::HoverboardTheme& themeInfo) {
    EnableOrDisableTheme(true);
    Apply(themeInfo);
    // Aligned after Apply, because a new title can change the width the row has to fit.
    if (UI::Generic::Layout::HorizontalLayout* layout = _layout.get()) layout->Align();
}

void BundleIcon::Apply(const HoverboardThemes::HoverboardTheme& themeInfo) {
    if (engine::ui::Sprite* background = _bundleIconBackground.get()) background->SetColor(themeInfo.buttonBgColor);
    if (engine::ui::Sprite* icon = _bundleIcon.get()) {
        icon->SetColor(themeInfo.buttonIconColor);
        icon->SetSpriteName(themeInfo.iconName);
    }
    if (engine::ui::Label* label = _bundleIconLabel.get()) label->SetText(Localized(themeInfo.title));
}

} // namespace UI::Popups::BoardBundlePopupInternal
