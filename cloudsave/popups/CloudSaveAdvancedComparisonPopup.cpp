/*
 * Builds and fills a popup that sets the two copies of a save conflict side by side, one table row
 * per value. BuildTemplate lays out the parts with a single switched-off row as the pattern; Init
 * then colours and labels the fixed parts, and Show fills in what depends on the conflict. Data
 * runs from the conflict resolver through CloudSaveDecorator, which supplies names and formats
 * dates and values, into row payloads, and from there into copies of the pattern row. The resolver
 * is fetched from CloudSave on each showing and only read here.
 */
#include "cloudsave/popups/CloudSaveAdvancedComparisonPopup.h"

#include "cloudsave/CloudSave.h"
#include "cloudsave/CloudSaveDecorator.h"
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

#include <vector>

namespace Cloud::UI {

namespace {
using Internal::CloudSaveComparisonElement;
using Internal::CloudSaveConflictResolver;
using Internal::CloudSaveDecorator;
using Payload = CloudSaveAdvancedComparisonRow::CloudSaveComparisonRowPayload;
} // namespace

ENGINE_REMAP_REFERENCES(CloudSaveAdvancedComparisonRow, engine::Behaviour)

void CloudSaveAdvancedComparisonRow::SetupRow(const CloudSaveComparisonRowPayload& payload) {
    SetText(_name, payload.name);
    SetText(_localValue, payload.localValue);
    SetText(_onlineValue, payload.onlineValue);
    // The two sides are coloured independently, so a row can highlight one side, both or neither,
    // as the payload says.
    if (engine::ui::Label* local = _localValue.get()) ColorTextField(*local, payload.isLocalImprovement);
    if (engine::ui::Label* online = _onlineValue.get()) ColorTextField(*online, payload.isOnlineImprovement);
    if (engine::ui::Sprite* background = _background.get()) {
        // Plain and striped rows share one template: the background is switched off, not removed,
        // and its colour and alpha are set either way.
        background->gameObject()->SetActive(payload.showBackground);
        background->SetColor(::UI::ColorData::instance().smurf);
        background->SetAlpha(0.4f);
    }
}

// Both branches set the effect style and the text colour, so the result does not depend on how the
// label looked before. The effect colour is set only together with the shadow that uses it.
void CloudSaveAdvancedComparisonRow::ColorTextField(engine::ui::Label& label, bool isImprovement) {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    if (isImprovement) {
        label.SetEffectStyle(engine::ui::LabelEffect::Shadow);
        label.SetColor(palette.grape);
        label.SetEffectColor(palette.royale);
    } else {
        label.SetEffectStyle(engine::ui::LabelEffect::None);
        label.SetColor(palette.midnight);
    }
}

ENGINE_REMAP_REFERENCES(CloudSaveAdvancedComparisonPopup, UIPopup)

void CloudSaveAdvancedComparisonPopup::Init() {
    SetupBasic();
}

// Nothing here depends on the conflict, so Init sets it and Show leaves it alone; a text or colour
// that varies with the conflict belongs in SetupComparison.
void CloudSaveAdvancedComparisonPopup::SetupBasic() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    SetColors(_localHeadline, palette.white, palette.royale);
    SetColors(_onlineHeadline, palette.white, palette.royale);
    if (engine::ui::Sprite* header = _headerBackground.get()) header->SetColor(palette.smurf);
    if (engine::ui::Sprite* content = _contentBackground.get()) content->SetColor(palette.sky);
    if (engine::ui::Sprite* banner = _localBanner.get()) banner->SetColor(palette.grass);
    if (engine::ui::Sprite* banner = _onlineBanner.get()) banner->SetColor(palette.grass);
    SetText(_localHeadline, Text("CLOUDSAVE_ADVANCED_LOCAL_HEADER"));
    SetText(_onlineHeadline, Text("CLOUDSAVE_ADVANCED_CLOUD_HEADER"));
}

void CloudSaveAdvancedComparisonPopup::Show() {
    SetupComparison();
}

void CloudSaveAdvancedComparisonPopup::SetupComparison() {
    const CloudSaveConflictResolver* resolver = CloudSave::conflictResolver();
    engine::GameObject* layout = _rowLayout.get();
    const CloudSaveAdvancedComparisonRow* rowTemplate = _rowTemplate.get();
    // All three are checked before anything is destroyed, so an early return leaves the previous
    // rows and banners whole.
    if (!resolver || !layout || !rowTemplate) return;
    // Runs from the last child to the first because a destroyed child leaves the list at once and
    // shifts those after it. With three children it takes 2, 1, 0; counting up would destroy 0,
    // skip the next one and then ask for an index past the end.
    for (int32_t i = layout->transform()->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(layout->transform()->GetChild(i)->gameObject());

    std::vector<Payload> rows;
    // Device and last save time have no better side, so both improvement flags stay false in these
    // two rows.
    rows.push_back({CloudSaveDecorator::GetName(CloudSaveComparisonElement::DeviceSource), resolver->sourceMine(),
                    resolver->sourceTheirs(), false, false, false});
    rows.push_back({CloudSaveDecorator::GetName(CloudSaveComparisonElement::LastModifiedTime),
                    CloudSaveDecorator::FormatDateTime(resolver->lastModifiedMine()),
                    CloudSaveDecorator::FormatDateTime(resolver->lastModifiedTheirs()), true, false, false});
    // The stripe follows from the number of rows already in the list, read before the new one is
    // added: the third row sees 2 and gets none, the fourth sees 3 and gets one. This continues
    // the false, true of the two fixed rows, so a change to those must keep the pattern in step.
    for (const Internal::CloudSaveComparisonRow& row : resolver->GetComparisonRows())
        rows.push_back({CloudSaveDecorator::GetName(row.id), CloudSaveDecorator::FormatValue(row.id, row.localValue),
                        CloudSaveDecorator::FormatValue(row.id, row.onlineValue), rows.size() % 2 == 1,
                        row.isLocalImprovement, row.isOnlineImprovement});

    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(rowTemplate->gameObject(), layout->transform());
        copy->SetName("Row" + std::to_string(i));
        // Rows hang down from the layout's origin: row 0 at y 0, row 3 at -78.
        copy->transform()->SetLocalPosition({0.0f, -ROW_HEIGHT * static_cast<float>(i), 0.0f});
        // The template is switched off, so its copy has to be switched on to show.
        copy->SetActive(true);
        copy->GetComponent<CloudSaveAdvancedComparisonRow>()->SetupRow(rows[i]);
    }
    // At most one banner is on. When neither side is recommended both go off, which also clears
    // the banner of an earlier showing.
    const auto recommendation = resolver->recommendation();
    if (engine::ui::Sprite* banner = _onlineBanner.get())
        banner->gameObject()->SetActive(recommendation == CloudSaveConflictResolver::Recommendation::Theirs);
    if (engine::ui::Sprite* banner = _localBanner.get())
        banner->gameObject()->SetActive(recommendation == CloudSaveConflictResolver::Recommendation::Mine);
}

namespace {

void Build(engine::GameObject& root) {
    // Added first, because the parts created below are stored in its references.
    auto* popup = root.AddComponent<CloudSaveAdvancedComparisonPopup>();
    engine::GameObject& body = *FramedRootPart(root, PopupScheme::Size::Large, 300, 420)->gameObject();
    CloseButtonPart(body, *popup, nullptr);
    engine::ui::Sprite* header = SpritePart(body, "HeaderBackground", 300, 50, 2, {0.0f, 180.0f, 0.0f});
    popup->_headerBackground = header;
    // Banners and headlines use x 30 and 110, the same as the value columns of the row template.
    // Header and layout both sit at x 0 in the body, so a column moves only if all of these change
    // together.
    popup->_localBanner = SpritePart(*header->gameObject(), "LocalBanner", 90, 40, 3, {30.0f, 0.0f, 0.0f});
    popup->_onlineBanner = SpritePart(*header->gameObject(), "OnlineBanner", 90, 40, 3, {110.0f, 0.0f, 0.0f});
    popup->_localHeadline = LabelPart(*header->gameObject(), "LocalHeadline", 80, 30, {30.0f, 0.0f, 0.0f});
    popup->_onlineHeadline = LabelPart(*header->gameObject(), "OnlineHeadline", 80, 30, {110.0f, 0.0f, 0.0f});
    popup->_contentBackground = SpritePart(body, "ContentBackground", 300, 350, 2, {0.0f, -20.0f, 0.0f});
    // Left empty on purpose: SetupComparison destroys every child of this object, so the row
    // template must stay outside it.
    engine::GameObject& layout = *uitemplate::Part(body, "RowLayout", {0.0f, 140.0f, 0.0f});
    popup->_rowLayout = &layout;
    // The row template, switched off, beside the layout.
    engine::GameObject& row = *uitemplate::Part(body, "RowTemplate", {});
    auto* rowView = row.AddComponent<CloudSaveAdvancedComparisonRow>();
    // The height of 26 equals ROW_HEIGHT, so neighbouring rows meet without a gap or an overlap.
    rowView->_background = SpritePart(row, "Background", 300, 26, 3, {});
    rowView->_name = LabelPart(row, "Name", 120, 24, {-80.0f, 0.0f, 0.0f});
    rowView->_localValue = LabelPart(row, "LocalValue", 80, 24, {30.0f, 0.0f, 0.0f});
    rowView->_onlineValue = LabelPart(row, "OnlineValue", 80, 24, {110.0f, 0.0f, 0.0f});
    row.SetActive(false);
    popup->_rowTemplate = rowView;
}

} // namespace

std::string CloudSaveAdvancedComparisonPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_ADVANCED_COMPARISON_POPUP);
}

void CloudSaveAdvancedComparisonPopup::BuildTemplate(engine::GameObject& root) {
    BuildFramedPopup(root, Build);
}

} // namespace Cloud::UI
