#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"

#include <boost/describe/class.hpp>

#include <cstdint>

// The small icon of one board theme, or of the plain board, in the board offers'
// theme rows and under a celebrated board bundle. Its widgets are set on the
// template that holds it; the frame, the label and the layout are optional.
namespace UI::Generic::Layout {
class HorizontalLayout;
}

namespace UI::Popups::BoardBundlePopupInternal {

class BundleIcon {
public:
    engine::Ref<engine::ui::Sprite> _bundleIconFrame;
    engine::Ref<engine::ui::Sprite> _bundleIconBackground;
    engine::Ref<engine::ui::Sprite> _bundleIcon;
    engine::Ref<engine::ui::Label> _bundleIconLabel;
    engine::Ref<UI::Generic::Layout::HorizontalLayout> _layout;

    void EnableOrDisableTheme(bool enable);
    void SetupDefaultTheme(Info::Boards::BoardId boardId);
    // Theme n (from 1) of the board's custom themes; none there leaves the icon enabled as it was.
    void SetupTheme(Info::Boards::BoardId boardId, int32_t theme);
    void SetupTheme(const HoverboardThemes::HoverboardTheme& themeInfo);

    // The copy of a template points at the copy's widgets.
    void Remap(const engine::CloneMap& map);

private:
    void Apply(const HoverboardThemes::HoverboardTheme& themeInfo);
};

// Its widgets, which the copy of the template holding it points at its own.
BOOST_DESCRIBE_STRUCT(BundleIcon, (), (_bundleIconFrame, _bundleIconBackground, _bundleIcon, _bundleIconLabel, _layout))

} // namespace UI::Popups::BoardBundlePopupInternal
