#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The guide popups' three numbered lines of a big title and a small subtitle. The
// texts are localized and then sized together: every title at one size, every
// subtitle at one, the subtitles at 80 % of the titles, both no larger than the
// smallest a text of its kind had to shrink to in its box.
namespace UI::Generic::Layout {
class Layout;
}

class TutorialMultilineLabelsHelper : public engine::Behaviour {
public:
    static constexpr int32_t DEFAULT_FONT_SIZE_TITLE = 20;
    static constexpr int32_t DEFAULT_FONT_SIZE_SUBTITLE = 16;
    static constexpr engine::Vector3 _defaultPosition{0.0f, -60.0f, 0.0f};

    // ---- template values
    engine::Ref<engine::ui::Label> _label1Title, _label1Subtitle, _label2Title, _label2Subtitle, _label3Title,
        _label3Subtitle;
    engine::Ref<UI::Generic::Layout::Layout> _verticalLayout;

    // The template as a child of the parent at the position (the default place when
    // none); none, logged, when the template has no text block.
    static TutorialMultilineLabelsHelper* Create(engine::GameObject& parent, const engine::GameObject* prefab,
                                                 std::optional<engine::Vector3> position = std::nullopt);

    // Localization keys: title 1, subtitle 1, title 2, subtitle 2, title 3, subtitle 3.
    void SetText(std::string_view line1, std::string_view line2, std::string_view line3, std::string_view line4,
                 std::string_view line5, std::string_view line6);
    // The sizes both kinds end at from the smallest each rendered at.
    struct FontSizes {
        int32_t title;
        int32_t subtitle;
    };
    static FontSizes FitFontSizes(int32_t smallestTitle, int32_t smallestSubtitle);

protected:
    ENGINE_REFERENCES(TutorialMultilineLabelsHelper, _label1Title, _label1Subtitle, _label2Title, _label2Subtitle,
                      _label3Title, _label3Subtitle, _verticalLayout);

private:
    std::array<engine::ui::Label*, 3> Titles() const;
    std::array<engine::ui::Label*, 3> Subtitles() const;
};
