#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "game/records/BoardAbility.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VARNOK::Orvane::Characters {
class Animations;
}

// A board's own animation set: per movement of the runner on the board, pairs of a
// character clip and the matching board clip, per-ability overrides and the board's
// idle clip. Switching to the board adds the clips to the character's and the
// board's animations (each character clip once per driver, through its list of
// added clips) and writes the clip names into the driver's lists; a movement the
// board leaves empty takes the default board's pairs.
class HoverboardRendering : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AnimationClip>;
    using AddedClips = std::vector<Clip>;

    struct AnimationPair {
        Clip characterAnimationClip;
        Clip hoverboardAnimationClip;
    };
    using Pairs = std::vector<AnimationPair>;

    struct AbilityAnimationList {
        BoardAbility ability = BoardAbility::None;
        bool prio = false;
        Clip defaultHoverboardAnimation;
        // Absent: the list has no such array (an empty one is an array too).
        std::optional<Pairs> runAnimations, landAnimations, jumpAnimations, hangtimeAnimations, rollAnimations,
            dodgeLeftAnimations, dodgeRightAnimations, grindAnimations, grindLandAnimations, getOnBoardAnimations;
    };

    struct AnimationStringPair {
        std::string characterAnimation;
        std::string hoverboardAnimation;
    };

    static constexpr const char* kJumpHangtimeMismatch =
        "Lists of hoverboard jumps and hoverboard hangtime animations does not have the same length";

    Clip defaultHoverboardAnimation;
    Pairs runAnimations, landAnimations, jumpAnimations, hangtimeAnimations, rollAnimations, dodgeLeftAnimations,
        dodgeRightAnimations, grindAnimations, grindLandAnimations, getOnBoardAnimations;
    std::vector<AbilityAnimationList> abilityAnimationLists;
    // The board's keyframe sounds were registered (once per component).
    bool hasInitializedAnimationSounds = false;

    // Writes into the registered driver's lists.
    void Initialize(engine::Animation* avatarAnimation, engine::Animation* hoverboardAnimation,
                    const AbilityAnimationList& defaultAbilityAnimationLists, AddedClips& addedClipsList,
                    const std::vector<BoardAbility>& abilities);
    void Initialize(VARNOK::Orvane::Characters::Animations& animations, engine::Animation* avatarAnimation,
                    engine::Animation* hoverboardAnimation, const AbilityAnimationList& defaultAbilityAnimationLists,
                    AddedClips& addedClipsList, const std::vector<BoardAbility>& abilities);
    // What Initialize adds (the clips and the keyframe sounds) without switching the
    // driver's clip names: done before the run, it leaves the mount nothing to make.
    void AddClipsAndSounds(engine::Animation* avatarAnimation, engine::Animation* hoverboardAnimation,
                           const AbilityAnimationList& defaultAbilityAnimationLists, AddedClips& addedClipsList,
                           const std::vector<BoardAbility>& abilities);
    // The board's own pairs and idle clip, as the fallback for boards without their own.
    AbilityAnimationList CopyAsDefaultList() const;
    // False (with the error logged) when a pair has no character clip.
    static bool GetNamesAddAnimationClips(const std::optional<Pairs>& abilityPairs, const Pairs& pairs,
                                          engine::Animation* avaterAnimation, engine::Animation* hoverboardAnimation,
                                          AddedClips* addedClipsList, std::vector<std::string>& names);
    static void AddClipsToAnimationComp(engine::Animation* animation, const Clip& clip, AddedClips* addedClipsList);

private:
    // None stands for the empty list (no arrays).
    const AbilityAnimationList* SelectAbilityList(const std::vector<BoardAbility>& abilities) const;
    // Adds every category's clips; with `animations`, writes their names there too.
    // False when a pair without a character clip stopped it.
    bool AddCategories(VARNOK::Orvane::Characters::Animations* animations, engine::Animation* avatarAnimation,
                       engine::Animation* hoverboardAnimation, const AbilityAnimationList& defaultAbilityAnimationLists,
                       AddedClips& addedClipsList, const AbilityAnimationList* selected);
    // The board sounds on the jump, landing and roll clips, through the runner's player.
    void InitializeAnimationSounds(const AbilityAnimationList* selected);
};
