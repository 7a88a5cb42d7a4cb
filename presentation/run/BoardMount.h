#pragma once
#include "engine/scene/Object.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "game/records/BoardAbility.h"
#include "presentation/boards/HoverboardRendering.h"

#include <memory>
#include <string>
#include <vector>

class HoverboardBundle;
class CharacterModel;

// The board under the runner: the default board's clips read once at set-up, the
// equipped board made ahead of the run, the board mounted and its abilities, its
// rendering's clips added on mounting, and the board's animation that mirrors the
// runner's clips (the board's default clip where it lacks one). Part of the in-run
// driver; main thread only.
namespace VARNOK::Orvane::Characters {

class RunnerRenderingHost;

class BoardMount {
public:
    static constexpr const char* kNormalBoard = "normal";

    explicit BoardMount(RunnerRenderingHost& host) : m_host(host) {}
    BoardMount(const BoardMount&) = delete;
    BoardMount& operator=(const BoardMount&) = delete;

    void ReadDefaultBoardClips();
    // Makes the selected board ahead of the run and adds its clips and sounds.
    void PrepareEquippedBoard(CharacterModel& model, HoverboardRendering::AddedClips& added);
    HoverboardBundle* Mounted() const;
    const std::vector<BoardAbility>& Abilities() const { return m_abilities; }
    VARNOK::Common::SafeAnimation& Animation() { return m_boardAnimation; }

    void OnSwitchToHoverboard(HoverboardBundle* bundle, const std::vector<BoardAbility>& abilities);
    // The steps of a board change, in the driver's order.
    void PutAwayMounted(const HoverboardBundle* next);
    void Take(HoverboardBundle* bundle, const std::vector<BoardAbility>& abilities);
    void Dismount();
    void Mount(HoverboardBundle& bundle, HoverboardRendering::AddedClips& added);

    std::string GetHoverboardAnimationName(const std::string& animationName) const;
    bool HasHoverboardAnimation(const std::string& animationToCheck) const;
    void MirrorCrossFade(const std::string& clip, float fade);
    void MirrorCrossFade(const std::string& clip);
    void MirrorQueue(const std::string& clip, float fade);
    void MirrorQueue(const std::string& clip);

private:
    RunnerRenderingHost& m_host;
    VARNOK::Common::SafeAnimation m_boardAnimation{nullptr, false};
    HoverboardRendering::AbilityAnimationList m_defaultAnimationList;
    // The rendering of the mounted board; the default one when the board has none.
    engine::Ref<HoverboardRendering> m_rendering;
    // The default board's rendering outlives its board: a copy kept here.
    std::unique_ptr<HoverboardRendering> m_defaultRenderingCopy;
    engine::Ref<HoverboardBundle> m_bundle;
    std::vector<BoardAbility> m_abilities;
};

} // namespace VARNOK::Orvane::Characters
