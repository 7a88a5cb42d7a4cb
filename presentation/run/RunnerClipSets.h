#pragma once
#include "presentation/run/AnimationClipLists.h"

#include <memory>
#include <string>
#include <vector>

// The driver's clip sets: it registers the scene's clip arrays on the runner's
// animation (each clip once, through the list of clips added) and fills the name
// lists of the movements for the initial set, the running set and the flight's and
// the pogostick's. Part of the in-run driver; main thread only.
namespace VARNOK::Orvane::Characters {

class Animations;
class RunnerRenderingHost;

class RunnerClipSets {
public:
    using AddedClips = std::vector<std::shared_ptr<engine::AnimationClip>>;
    // The scene's arrays, kept by the driver.
    struct Scene {
        const AnimationClipLists& defaults;
        const JetpackClips& jetpack;
        const SuperSneaksClips& sneakers;
        const PogostickClips& pogostick;
    };
    // The upper-body stumbles, layered over the running legs.
    static constexpr const char* kLayeredStumbleStates[] = {"stumble", "stumbleCornerLeft", "stumbleCornerRight"};

    RunnerClipSets(RunnerRenderingHost& host, Scene scene) : m_host(host), m_scene(scene) {}
    RunnerClipSets(const RunnerClipSets&) = delete;
    RunnerClipSets& operator=(const RunnerClipSets&) = delete;

    // Registers the clips and lists their names in `names`, reusing its strings.
    void InitializeClips(std::vector<std::string>& names, const ClipArray& clips,
                         const std::vector<std::string>* excluded = nullptr);
    void InitializeClips(const ClipArray& clips, const std::vector<std::string>* excluded = nullptr);
    void RegisterClip(const std::shared_ptr<engine::AnimationClip>& clip);
    void InitializeAnimations();
    void RegisterPowerupClips();
    const std::vector<std::string>* PogostickExcludedClips() const;
    // The running set, the sneakers' run when they are worn.
    void FillRunningSet();
    void FillJetpackSet();
    void FillPogostickSet();
    AddedClips& Added() { return m_addedClips; }

private:
    void LayerStumbles();
    // The hangtimes, roll and dodges of the default clips, in both the first and the running set.
    void FillAirAndDodgeClips(Animations& animations, const AnimationClipLists& d);

    RunnerRenderingHost& m_host;
    Scene m_scene;
    AddedClips m_addedClips;
};

} // namespace VARNOK::Orvane::Characters
