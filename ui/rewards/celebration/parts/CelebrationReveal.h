#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "progression/records/CelebrationReward.h"

#include <cstdint>
#include <memory>
#include <vector>

// The reveal of one reward, from the tap that opens its box to the player's continue:
// the box opens and drops away while the reward's model comes forward, turns and
// glows (or a scene shows the character or board unlocked), its label fades in, the
// reward is paid, the double-up may offer itself, and the reveal waits for continue
// before it cleans up and hands back to the popup. The skip may speed it up from the
// box's opening to the payout. Holds the interface's readiness while it animates.
// Part of CelebrationPopup.
namespace Menus {
class UIModelController;
}
class CelebrationBoxes;
class CelebrationDressing;
class CelebrationMotion;
class CelebrationPayment;
class CelebrationPopupLabelTemplate;
class CelebrationRewardPayout;
class CelebrationStage;
struct CelebrationPopupLayout;
struct CelebrationPopupLook;

class CelebrationReveal {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using RewardPtr = std::shared_ptr<Reward>;
    using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;

    struct Parts {
        CelebrationStage& stage;
        const CelebrationPopupLook& look;
        const CelebrationPopupLayout& layout;
        CelebrationMotion& motion;
        CelebrationBoxes& boxes;
        CelebrationDressing& dressing;
        CelebrationPayment& payment;
        CelebrationRewardPayout& payout;
        // The popup's rewards to celebrate and the one in front.
        const std::vector<RewardPtr>& rewards;
        const int32_t& current;
    };

    explicit CelebrationReveal(const Parts& parts) : m_parts(parts) {}
    CelebrationReveal(const CelebrationReveal&) = delete;
    CelebrationReveal& operator=(const CelebrationReveal&) = delete;
    ~CelebrationReveal();

    // The front reward's reveal starts.
    void Start();
    // The tournament's character reacts to the tap (a high five, or a miss) and the
    // reveal follows its reaction.
    void PlayZurEraAnimation(bool didHighFive);
    // The interface counts as busy from here until End.
    void Begin();
    void End();

    // Nothing started and nothing waited for: a new showing begins.
    void Reset();
    bool started() const { return m_celebrationHasStarted; }
    void SetStarted(bool started) { m_celebrationHasStarted = started; }
    // The skip may speed the reveal up.
    bool maySkip() const { return m_maySetTimeScale; }
    bool waiting() const { return m_isWaitingForInput; }
    void StopWaiting() { m_isWaitingForInput = false; }
    // The back button continues, once, as a tap on continue would.
    void PressBack() { m_skipWaitBackButtonPressed = true; }
    // Whether the reveal still waits for continue; a back press is taken as one.
    bool TakeWaiting();

    CelebrationPopupLabelTemplate* revealedLabel() const;
    void DestroyLabel();

private:
    // What one reveal keeps from step to step.
    struct Revealing {
        RewardPtr reward;
        Origin origin{};
        bool twoStep = false;
        engine::Ref<engine::GameObject> box;
        Menus::UIModelController* models = nullptr;
        bool modelReward = false;
        bool jackpot = false;
        engine::Ref<engine::GameObject> rewardGo;
        engine::Ref<CelebrationPopupLabelTemplate> label;
    };

    void OnZurEraAnimationFinished();
    engine::Routine _ShowReward(int32_t currentRewardIndex);
    Revealing Take(int32_t rewardIndex) const;
    void CountOpening(const Revealing& r);
    void PlayTournamentIntro();
    void EndTournamentIntro(const Revealing& r);
    void Classify(Revealing& r);
    void ShowModelScene(const Revealing& r);
    void PlaceRewardModel(Revealing& r);
    void PlayOpenSound(const Revealing& r);
    engine::Ref<engine::Animation> OpenBox(const Revealing& r);
    static bool HalfOpen(const engine::Animation& opening);
    void MoveToEnd(const Revealing& r);
    void ScaleToEnd(const Revealing& r, const engine::Ref<engine::Transform>& model);
    void Turn(const Revealing& r, const engine::Ref<engine::Transform>& model);
    void LightGlow(const Revealing& r);
    void DressLabel(Revealing& r);
    void ColourLabel(CelebrationPopupLabelTemplate& label);
    void FillLabel(const Reward& reward, CelebrationPopupLabelTemplate& label);
    void FadeInLabel(const Revealing& r);
    int32_t Pay(const Revealing& r);
    void OfferDoubleUp(const Revealing& r);
    void AskToContinue();
    bool ContinuePressed();
    void CleanUp(const Revealing& r);
    void PutAwayModelScene(const Revealing& r);

    Parts m_parts;
    bool m_celebrationHasStarted = false;
    bool m_maySetTimeScale = false;
    bool m_isWaitingForInput = false;
    bool m_skipWaitBackButtonPressed = false;
    bool m_revealHeld = false;
    engine::Connection m_zurEraAnimationFinished; // the tournament model's reaction, while it plays
    engine::Ref<engine::GameObject> m_rewardLabelObject;
};
