#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <cstdint>
#include <string>

class ITournament;
namespace UI::Generic::Layout {
class Layout;
}

namespace ZurEra::UI {

class ZurEraStandingsHost;

// The banner over the standings: the week on the left; on the right the time left,
// that the results are awaited, or when the next tournament starts. Its clock moves
// each frame, but the text is rebuilt only when the time left to the shown target
// crosses a whole second.
class ZurEraNormalStateHelper : public engine::Behaviour {
public:
    enum class NormalStateType : int32_t { Ongoing = 0, WaitingForResults = 1, Over = 2 };

    static constexpr const char* ZERO_CLOCK = "00:00:00";
    static constexpr int32_t HOURS_THRESHOLD = 100;
    static constexpr const char* DAYS_LEFT_FORMAT = "[B6CCE0]{0}[-] {1}";

    // ---- template values
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Label> _leftLabel;
    engine::Ref<engine::ui::Label> _rightLabel;

    ZurEraNormalStateHelper() = default;
    ENGINE_REFERENCES(ZurEraNormalStateHelper, _background, _leftLabel, _rightLabel);

    NormalStateType currentState() const { return _shown._currentState; }
    void InitNormalState();
    void SetOngoingState(const ITournament& tournament);
    void SetWaitingForResultsState(const ITournament& tournament);
    void SetOverState(const ITournament& tournament);
    void Update() override;

    static std::string GetDaysLeft(DateTime tournamentEnd);
    static std::string GetDaysPostfix(DateTime tournamentEnd);
    static bool HasNextTournamentStarted(DateTime nextTournamentStartTime);
    static std::string GetTimeToNextTournament(DateTime nextTournamentStartTime);
    static std::string GetTimeLeftFormatted(TimeSpan timeSpan);

private:
    void SetLeft(const ITournament& tournament);
    void SetRight(std::string text);

    // The state shown and its tournament; a copy starts afresh.
    struct Shown {
        NormalStateType _currentState = NormalStateType::Ongoing;
        const ITournament* _currentTournament = nullptr;
        // Which stretch of the time left to the shown target the texts were built for.
        int64_t _shownSpan = -1;
    };
    engine::FreshInCopies<Shown> _shown;
};

// The panel shown while no tournament is held: connecting, or a failure with a tap
// to try again.
class ZurEraOfflineStateHelper : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    enum class OfflineState : int32_t { TryAgain = 0, Loading = 1 };

    // ---- template values
    engine::Ref<engine::GameObject> _tryAgainState;
    engine::Ref<engine::GameObject> _loadingState;
    engine::Ref<engine::ui::Label> _tryAgainDescriptionLabel;
    engine::Ref<engine::ui::Label> _tryAgainButtonLabel;
    engine::Ref<engine::ui::Label> _loadingLabel;
    engine::Ref<::UI::Generic::Layout::Layout> _tryAgainLayout;
    engine::Ref<::UI::Generic::Layout::Layout> _loadingLayout;

    ZurEraOfflineStateHelper() = default;
    ENGINE_REFERENCES(ZurEraOfflineStateHelper, _tryAgainState, _loadingState, _tryAgainDescriptionLabel,
                      _tryAgainButtonLabel, _loadingLabel, _tryAgainLayout, _loadingLayout);

    // A missing owner keeps the one held.
    void SetState(OfflineState newState, ZurEraStandingsHost* zurEraScreen, ZurEraStandingsHost* zurEraGOScreen);
    OfflineState state() const { return _told._state; }
    void OnClick() override;
    void EnableLoadingOverlay();

private:
    void SetTryAgainState();
    void SetLoadingState();
    void SetPressedLook(bool enabled);

    // The screens it tells and its state; a copy starts afresh.
    struct Told {
        ZurEraStandingsHost* _zurEraOnlineScreen = nullptr;
        ZurEraStandingsHost* _zurEraOnlineGameOverScreen = nullptr;
        OfflineState _state = OfflineState::Loading;
    };
    engine::FreshInCopies<Told> _told;
};

} // namespace ZurEra::UI
