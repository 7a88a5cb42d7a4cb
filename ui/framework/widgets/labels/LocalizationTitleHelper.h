#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>
#include <string>

// Fills a title and a subtitle from their localization keys each time it is
// enabled, so a language change shows at the next showing.

namespace UI::Helpers {

class LocalizationTitleHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _subTitle;
    std::string _titleStringId;
    std::string _subTitleStringId;
    // Where the keys stand in the key list; only the designer's key picker reads them.
    int32_t _titleStringIdIndex = 0;
    int32_t _subTitleStringIdIndex = 0;

    LocalizationTitleHelper() = default;
    LocalizationTitleHelper(const LocalizationTitleHelper&) = default;

    void OnEnable() override;

protected:
    ENGINE_REFERENCES(LocalizationTitleHelper, _title, _subTitle);
};

} // namespace UI::Helpers
