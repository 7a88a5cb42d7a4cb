/*
 * Loads the theme on first use and copies colours between the live list and its backup. FillUp
 * runs straight after loading because Reset and UpdateBackupColors index both lists up to
 * kColorCount without checking their sizes.
 */
#include "progression/welcomeback/WelcomePopupTheme.h"

#include "engine/resources/Resources.h"
#include "progression/hooks/ScreenRequests.h"

namespace Info {

WelcomePopupTheme& WelcomePopupTheme::instance() {
    std::shared_ptr<WelcomePopupTheme>& loaded = Loaded();
    if (!loaded) {
        loaded = engine::Resources::LoadSettings<WelcomePopupTheme>(kResourcePath);
        loaded->FillUp();
    }
    return *loaded;
}

void WelcomePopupTheme::FillUp() {
    // A default-constructed theme carries the built-in colours. A list holding one colour keeps it
    // and gains only element 1; longer lists are left whole.
    const WelcomePopupTheme builtIn;
    for (size_t i = colors.size(); i < kColorCount; ++i)
        colors.push_back(builtIn.colors[i]);
    for (size_t i = _backupColors.size(); i < kColorCount; ++i)
        _backupColors.push_back(builtIn._backupColors[i]);
}

void WelcomePopupTheme::Reset() {
    for (size_t i = 0; i < kColorCount; ++i)
        colors[i] = _backupColors[i];
}

void WelcomePopupTheme::UpdateBackupColors() {
    for (size_t i = 0; i < kColorCount; ++i)
        _backupColors[i] = colors[i];
}

void WelcomePopupTheme::RefreshWelcomePopup() {
    ScreenRequests::RefreshLoadedScreen("WelcomePopup");
}

void WelcomePopupTheme::ResetForTests() {
    Loaded().reset();
}

std::shared_ptr<WelcomePopupTheme>& WelcomePopupTheme::Loaded() {
    static std::shared_ptr<WelcomePopupTheme> loaded;
    return loaded;
}

} // namespace Info
