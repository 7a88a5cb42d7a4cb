#include "composition/AutomatedGame.h"

#include "game/run/Game.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/OnboardingSave.h"
#include "track/routes/RouteManager.h"
#include "track/themes/Theme.h"
#include "track/themes/ThemeManager.h"
#include "ui/ingame/SaveMeManager.h"

#include <memory>

using VARNOK::Orvane::Game;

bool AutomatedGame::IsInstantiated() const {
    return Game::IsInstantiated();
}

bool AutomatedGame::IsInGame() const {
    const Game* game = Game::Instance();
    return game && game->IsInGame.Value();
}

void AutomatedGame::StartNewGame() {
    Game* game = Game::Instance();
    if (!game) return;
    OnboardingSave::SetIsTutorialCompleted(true);
    game->StartNewGame();
}

std::string AutomatedGame::TopScreenName() const {
    return m_screens.empty() ? std::string() : m_screens.back();
}

std::string AutomatedGame::CurrentPopupName() const {
    return m_popups.empty() ? std::string() : m_popups.front();
}

void AutomatedGame::PushScreen(std::string_view name) {
    m_screens.emplace_back(name);
    AutomationGame::OnNavigatedToScreen.Invoke(name);
}

void AutomatedGame::PushPopup(std::string_view name) {
    m_popups.emplace_back(name);
    AutomationGame::OnPopupShown.Invoke(name);
}

void AutomatedGame::ClosePopup() {
    if (!m_popups.empty()) m_popups.erase(m_popups.begin());
}

void AutomatedGame::BackToPreviousScreen() {
    if (m_screens.size() > 1) m_screens.pop_back();
}

void AutomatedGame::GoToMainMenuFromGame() {
    if (Game* game = Game::Instance(); game && IsInGame()) game->StartTopMenu();
    m_screens = {kHome};
    AutomationGame::OnNavigatedToScreen.Invoke(kHome);
}

int32_t AutomatedGame::KeysToRevive() const {
    return SaveMeManager::GetNumberOfKeysToSaveMe();
}

std::string AutomatedGame::ThemeName() const {
    const ThemeManager* themes = ThemeManager::Instance();
    const Theme* theme = themes ? themes->GetTheme() : nullptr;
    return theme ? theme->name() : std::string();
}

void AutomatedGame::QueueErrorMessageSlidein(std::string_view textKey) {
    onErrorMessageSlidein.Invoke(textKey);
}

void AutomatedGame::UseBenchmarkRoute(bool use) {
    RouteManager::UseBenchmarkRoute = use;
    if (!use) return;
    if (RouteManager::IsInstantiated()) RouteManager::Instance()->Reset();
}

int32_t AutomatedGame::RewardsToUnlockCount() const {
    return RewardManager::rewardsToUnlockCount();
}

void AutomatedGame::QueueCoinReward(int32_t amount) {
    auto reward = std::make_shared<RewardManager::CelebrationReward>();
    reward->CelebrationRewardOrigin = RewardManager::CelebrationRewardOrigin::MysteryBox;
    reward->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::coins;
    reward->amount = amount;
    RewardManager::AddRewardToUnlock(reward);
}
