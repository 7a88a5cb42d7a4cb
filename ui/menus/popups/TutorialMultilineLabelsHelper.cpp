/*
 * Makes and fills the guide popups' block of three titles with subtitles. Create copies the block
 * from a template, and SetText localizes the six texts, measures how far each had to shrink and
 * gives each kind one common size. FitFontSizes settles those two sizes. The column is aligned
 * last, since its rows depend on the final text sizes.
 */
#include "ui/menus/popups/TutorialMultilineLabelsHelper.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr float kSubtitleRatio = 0.8f;

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(TutorialMultilineLabelsHelper, engine::Behaviour)

TutorialMultilineLabelsHelper* TutorialMultilineLabelsHelper::Create(engine::GameObject& parent,
                                                                     const engine::GameObject* prefab,
                                                                     std::optional<engine::Vector3> position) {
    // The component is checked on the template before copying, so a wrong template leaves no stray
    // object under the parent.
    if (!prefab || !prefab->GetComponent<TutorialMultilineLabelsHelper>()) {
        engine::Debug::LogError("Unable to find TutorialMultilineLabelsHelper on prefab, check setup");
        return nullptr;
    }
    engine::GameObject* block = engine::Instantiate(prefab, parent.transform());
    // A template kept switched off inside the popup comes out switched off.
    block->SetActive(true);
    block->transform()->SetLocalPosition(position.value_or(_defaultPosition));
    return block->GetComponent<TutorialMultilineLabelsHelper>();
}

// May hold nulls for labels the template did not set, so SetText tests each entry before use.
std::array<engine::ui::Label*, 3> TutorialMultilineLabelsHelper::Titles() const {
    return {_label1Title.get(), _label2Title.get(), _label3Title.get()};
}

std::array<engine::ui::Label*, 3> TutorialMultilineLabelsHelper::Subtitles() const {
    return {_label1Subtitle.get(), _label2Subtitle.get(), _label3Subtitle.get()};
}

// Brings the pair to the 0.8 ratio by lowering whichever size is too large for the other, never by
// raising one. From 20 and 12 the ratio is 0.6, so the title drops to 12 / 0.8 = 15. From 15 and
// 16 it is about 1.07, so the subtitle drops to 15 * 0.8 = 12. The defaults 20 and 16 stay as they
// are.
TutorialMultilineLabelsHelper::FontSizes TutorialMultilineLabelsHelper::FitFontSizes(int32_t smallestTitle,
                                                                                     int32_t smallestSubtitle) {
    FontSizes sizes{smallestTitle, smallestSubtitle};
    // Keeps the division below from a zero title size; the pair is returned unchanged.
    if (smallestTitle <= 0) return sizes;
    const float d = static_cast<float>(smallestSubtitle) / static_cast<float>(smallestTitle) - kSubtitleRatio;
    if (d < -std::numeric_limits<float>::epsilon()) {
        sizes.title = static_cast<int32_t>(std::lround(static_cast<float>(smallestSubtitle) / kSubtitleRatio));
    } else if (d > std::numeric_limits<float>::epsilon()) {
        sizes.subtitle = static_cast<int32_t>(std::lround(static_cast<float>(smallestTitle) * kSubtitleRatio));
    }
    return sizes;
}

void TutorialMultilineLabelsHelper::SetText(std::string_view line1, std::string_view line2, std::string_view line3,
                                            std::string_view line4, std::string_view line5, std::string_view line6) {
    const UI::ColorData& palette = UI::ColorData::instance();
    // The keys alternate between title and subtitle, so line3 and line4 make up the second pair.
    const std::array<std::string_view, 3> titleKeys{line1, line3, line5};
    const std::array<std::string_view, 3> subtitleKeys{line2, line4, line6};
    const auto titles = Titles();
    const auto subtitles = Subtitles();
    // Starting from the defaults caps both sizes there and lets missing labels drop out of the
    // measurement.
    int32_t smallestTitle = DEFAULT_FONT_SIZE_TITLE;
    int32_t smallestSubtitle = DEFAULT_FONT_SIZE_SUBTITLE;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (engine::ui::Label* title = titles[i]) {
            title->SetText(Localized(titleKeys[i]));
            title->SetColor(palette.midnight);
            // Back to the default before measuring. Otherwise a second call with shorter texts
            // would start from the reduced size the last call left and could never grow again.
            title->SetFontSize(DEFAULT_FONT_SIZE_TITLE);
            smallestTitle = std::min(smallestTitle, title->finalFontSize());
        }
        if (engine::ui::Label* subtitle = subtitles[i]) {
            subtitle->SetText(Localized(subtitleKeys[i]));
            subtitle->SetColor(palette.peacock);
            subtitle->SetFontSize(DEFAULT_FONT_SIZE_SUBTITLE);
            smallestSubtitle = std::min(smallestSubtitle, subtitle->finalFontSize());
        }
    }
    // Needs the smallest size over all the labels, so the common sizes are set in a second pass.
    const FontSizes sizes = FitFontSizes(smallestTitle, smallestSubtitle);
    for (engine::ui::Label* title : titles)
        if (title) title->SetFontSize(sizes.title);
    for (engine::ui::Label* subtitle : subtitles)
        if (subtitle) subtitle->SetFontSize(sizes.subtitle);
    if (UI::Generic::Layout::Layout* layout = _verticalLayout.get()) layout->Align(true);
}
