#pragma once
#include "engine/loop/Event.h"
#include "foundation/HookSlot.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the automation runner and the benchmarks need of the game and its interface:
// the run controller, the screen and popup stack, the revive price, the route, the
// reward queue, the theme and the tester's slide-in messages. Installed at start-up
// by the composition root (the automated game, composition/), which also raises the
// two navigation events; until then there is no
// game: no run is in progress, no screen or popup is shown and every command is
// dropped.
class IAutomationGame {
public:
    virtual ~IAutomationGame() = default;
    // The run controller exists.
    virtual bool IsInstantiated() const = 0;
    // A run is in progress.
    virtual bool IsInGame() const = 0;
    virtual void StartNewGame() = 0;
    // The name of the screen on top; empty with none.
    virtual std::string TopScreenName() const = 0;
    // The popup at the head of the popup queue; empty with none.
    virtual std::string CurrentPopupName() const = 0;
    virtual void PushScreen(std::string_view name) = 0;
    virtual void PushPopup(std::string_view name) = 0;
    virtual void ClosePopup() = 0;
    virtual void BackToPreviousScreen() = 0;
    virtual void GoToMainMenuFromGame() = 0;
    // The keys the pending revive costs.
    virtual int32_t KeysToRevive() const = 0;
    virtual std::string ThemeName() const = 0;
    // A slide-in with the localized text of the key.
    virtual void QueueErrorMessageSlidein(std::string_view textKey) = 0;
    // The benchmark route instead of the normal ones; true rebuilds the routes from it.
    virtual void UseBenchmarkRoute(bool use) = 0;
    virtual int32_t RewardsToUnlockCount() const = 0;
    // A coin reward of the amount waits for the celebration.
    virtual void QueueCoinReward(int32_t amount) = 0;
    // The character and board screens rebuild their lists when next shown.
    virtual void RefreshCollectionScreens() = 0;
};

class AutomationGame : public HookSlot<IAutomationGame> {
public:
    // Raised by the game: the interface navigated to the screen, showed the popup.
    static inline engine::Event<std::string_view> OnNavigatedToScreen;
    static inline engine::Event<std::string_view> OnPopupShown;

    static bool IsInstantiated() { return Call<&IAutomationGame::IsInstantiated>(); }
    static bool IsInGame() { return Call<&IAutomationGame::IsInGame>(); }
    static void StartNewGame() { Call<&IAutomationGame::StartNewGame>(); }
    static std::string TopScreenName() { return Call<&IAutomationGame::TopScreenName>(); }
    static std::string CurrentPopupName() { return Call<&IAutomationGame::CurrentPopupName>(); }
    static void PushScreen(std::string_view name) { Call<&IAutomationGame::PushScreen>(name); }
    static void PushPopup(std::string_view name) { Call<&IAutomationGame::PushPopup>(name); }
    static void ClosePopup() { Call<&IAutomationGame::ClosePopup>(); }
    static void BackToPreviousScreen() { Call<&IAutomationGame::BackToPreviousScreen>(); }
    static void GoToMainMenuFromGame() { Call<&IAutomationGame::GoToMainMenuFromGame>(); }
    static int32_t KeysToRevive() { return Call<&IAutomationGame::KeysToRevive>(); }
    static std::string ThemeName() { return Call<&IAutomationGame::ThemeName>(); }
    static void QueueErrorMessageSlidein(std::string_view textKey) {
        Call<&IAutomationGame::QueueErrorMessageSlidein>(textKey);
    }
    static void UseBenchmarkRoute(bool use) { Call<&IAutomationGame::UseBenchmarkRoute>(use); }
    static int32_t RewardsToUnlockCount() { return Call<&IAutomationGame::RewardsToUnlockCount>(); }
    static void QueueCoinReward(int32_t amount) { Call<&IAutomationGame::QueueCoinReward>(amount); }
    static void RefreshCollectionScreens() { Call<&IAutomationGame::RefreshCollectionScreens>(); }
};
