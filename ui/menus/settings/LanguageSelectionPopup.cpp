/*
 * Fills a recycled list with one row per supported language and decides what a tap on a row does.
 * Init builds the rows and hands them to an adapter; the adapter creates or reuses cells and gives
 * each its entry; a tapped cell passes itself back to the popup, which either saves the language
 * at once or opens the confirmation. An entry without a locale is a blank filler row, and both the
 * drawing and the tap handling check for it. The mark isn't stored with the entry: a cell works it
 * out from the running and the saved language whenever its content is set.
 */
#include "ui/menus/settings/LanguageSelectionPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Localized.h"
#include "localization/Strings.h"
#include "storage/save/facades/PreferencesSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>
#include <utility>

using Tessal::Common::LocalizationManager::Locale;
using UI::Popups::LanguageSelectionPopupInternal::LanguageCellController;
using UI::TScrollView::Container;

namespace {

// Empty both when no language is set and when the one set has no locale.
std::optional<Locale> CurrentLocale() {
    const Strings::Language& language = Strings::language();
    return language ? language->locale : std::nullopt;
}

} // namespace

// ---- the cells

LanguageCellController::LanguageCellController()
    : _normalTextColor(GlobalColors::COUNTRY_POPUP_NORMAL_CELL_TEXT_COLOUR),
      _selectedTextColor(GlobalColors::COUNTRY_POPUP_SELECTED_CELL_TEXT_COLOUR) {}

ENGINE_REMAP_REFERENCES(LanguageCellController, engine::Behaviour)

void LanguageCellController::Listen(LanguageSelectionPopup* popup) {
    _shown.listener = popup;
}

void LanguageCellController::UpdateContent(const std::optional<Locale>& newLocale) {
    _shown._locale = newLocale;
    engine::ui::Label* label = _languageLabel.get();
    engine::ui::Sprite* status = _statusSprite.get();
    // A recycled cell may still show its former language, so a filler row has to clear the text,
    // the icon and the mark, not just return.
    if (!_shown._locale) {
        _shown._marked = false;
        if (label) label->SetText(std::string());
        if (status) status->SetSpriteName(std::string());
        return;
    }
    const std::string saved = PreferencesSave::language();
    // A row is marked when it is the running language and the saved choice is either absent or the
    // same. With French running and nothing saved, French is marked. With French running and
    // German saved, no row is: French fails the second test and German the first.
    _shown._marked = CurrentLocale() == _shown._locale && (saved.empty() || saved == _shown._locale->combined);
    if (status) status->SetSpriteName(_shown._marked ? SPRITENAME_SELECTED : std::string());
    if (label) {
        label->SetColor(_shown._marked ? _selectedTextColor : _normalTextColor);
        label->SetText(_shown._locale->nativeName);
    }
}

void LanguageCellController::OnClick() {
    if (LanguageSelectionPopup* popup = _shown.listener.get()) popup->OnClickContainer(*this);
}

// ---- the adapter

LanguageSelectionPopup::LanguageListAdapter::LanguageListAdapter(std::vector<Entry> list,
                                                                 engine::GameObject* cellTemplate,
                                                                 LanguageSelectionPopup& popup)
    : ListAdapter<Entry>(std::move(list)), _cellTemplate(cellTemplate), _popup(&popup) {}

std::shared_ptr<Container>
LanguageSelectionPopup::LanguageListAdapter::GetContainer(std::shared_ptr<Container> container, int32_t dataIndex,
                                                          bool) {
    // Only a new container builds a cell and connects it to the popup; a reused one keeps both and
    // skips to the content update below. Without a template there is nothing to build, and null is
    // returned.
    if (!container) {
        engine::GameObject* prefab = _cellTemplate.get();
        if (!prefab) return nullptr;
        container = std::make_shared<Container>(*prefab);
        engine::GameObject* instance = container->prefabInstance.get();
        LanguageCellController* cell = instance ? instance->GetComponent<LanguageCellController>() : nullptr;
        if (cell) cell->Listen(_popup.get());
        // Stored even when the cell is null, so the cast below still succeeds and it is the inner
        // check that skips the update.
        container->controlComponent = engine::Ref<LanguageCellController>(cell);
    }
    if (const auto* cell = std::any_cast<engine::Ref<LanguageCellController>>(&container->controlComponent))
        if (LanguageCellController* controller = cell->get()) controller->UpdateContent(GetDataItem(dataIndex));
    return container;
}

// ---- the popup

ENGINE_REMAP_REFERENCES(LanguageSelectionPopup, UIPopup)

void LanguageSelectionPopup::Init() {
    const std::vector<Locale>& supported = Tessal::Common::LocalizationManager::LocaleData::instance().supportedLocales;
    std::vector<Entry> rows(supported.begin(), supported.end());
    // Each added entry holds no locale. Five supported languages get two fillers to reach seven;
    // nine get none.
    while (rows.size() < static_cast<size_t>(kMinimumRows))
        rows.emplace_back();
    // The popup shares ownership of the adapter with the list, as entries() reads the rows back
    // from it.
    _shown._adapter = std::make_shared<LanguageListAdapter>(std::move(rows), _languageCell.get(), *this);
    if (UI::TScrollView::ScrollView* view = _languageListView.get()) view->SetAdapter(_shown._adapter);
}

const std::vector<LanguageSelectionPopup::Entry>& LanguageSelectionPopup::entries() const {
    // Static, so the returned reference stays valid when there is no adapter yet.
    static const std::vector<Entry> none;
    return _shown._adapter ? _shown._adapter->dataList() : none;
}

// Runs on every Show, so the title and the current language's name are looked up afresh each time.
// The rows aren't touched here.
void LanguageSelectionPopup::UpdateLabels() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _popupTitle.get()) {
        title->SetText(Localization::Localized("SETTINGS_POPUP_LANGUAGE_TITLE"));
        title->SetColor(colors.midnight);
    }
    if (engine::ui::Label* subtitle = _popupSubtitle.get()) {
        const std::optional<Locale> current = CurrentLocale();
        subtitle->SetText(current ? current->nativeName : std::string());
        subtitle->SetColor(colors.peacock);
    }
}

void LanguageSelectionPopup::OnClickContainer(LanguageCellController& cell) {
    const std::optional<Locale> locale = cell.locale();
    if (!locale) return;
    const std::optional<Locale> current = CurrentLocale();
    // Choosing the running language needs no confirmation. If French is running with German saved,
    // this saves French, and the redraw then marks the row. Redrawing this one cell is enough,
    // because a row for a language that isn't running is never marked.
    if (current && current->combined == locale->combined) {
        PreferencesSave::SetLanguage(locale->combined);
        cell.UpdateContent(locale);
        return;
    }
    // The request and the variant are static members of the confirmation popup, set before the
    // push so that they are in place when it opens. Nothing is saved on this path.
    ConfirmationPopup::requestedLocale = locale;
    ConfirmationPopup::variant = ConfirmationPopupVariant::LanguageSelection;
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->PushPopup(UIScreens::CONFIRMATION_POPUP);
}
