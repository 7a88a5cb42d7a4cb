/*
 * Looks both texts up again at each enable through SetLocalizedText. Title and subtitle are
 * independent, so either label may be left unset.
 */
#include "ui/framework/widgets/labels/LocalizationTitleHelper.h"

#include "engine/ui/widgets/Label.h"
#include "ui/framework/widgets/labels/LocalizedLabel.h"

namespace UI::Helpers {

ENGINE_REMAP_REFERENCES(LocalizationTitleHelper, engine::Behaviour)

void LocalizationTitleHelper::OnEnable() {
    if (engine::ui::Label* title = _title.get()) SetLocalizedText(*title, _titleStringId);
    if (engine::ui::Label* subTitle = _subTitle.get()) SetLocalizedText(*subTitle, _subTitleStringId);
}

} // namespace UI::Helpers
