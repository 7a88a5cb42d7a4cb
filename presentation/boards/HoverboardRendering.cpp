/*
 * Loads a board's animation pairs into the runner's and the board's animation components and hands
 * the clip names to the in-run driver. One table ties each movement to its arrays and driver
 * lists; Initialize picks an ability list, walks the table through AddCategories and then attaches
 * sounds to frames of the character clips. AddClipsAndSounds follows the same path but leaves the
 * driver's names alone. A failing category stops the walk, and with it the default clip and the
 * sounds.
 */
#include "presentation/boards/HoverboardRendering.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "presentation/animation/RunnerAnimPlayer.h"
#include "presentation/run/Animations.h"
#include "presentation/run/RegisteredDriver.h"

#include <algorithm>

using VARNOK::Orvane::Characters::Animations;

namespace {

using Names = std::vector<std::string>;
using Pairs = HoverboardRendering::Pairs;
using List = HoverboardRendering::AbilityAnimationList;

// A category's pairs when no ability list was selected.
const std::optional<Pairs> kNoArray;

// A movement's arrays and the driver lists that take its names, in the order they are set up.
struct Category {
    // Member pointers let one loop serve each movement: own reads the board's array, ability the
    // matching optional array of an ability list.
    const Pairs HoverboardRendering::*own;
    std::optional<Pairs> List::*ability;
    // The same names are copied to each target, so landing clips fill LAND, BIG_LAND and
    // SMALL_LAND alike.
    std::vector<Names Animations::*> targets;
};

// AddCategories and CopyAsDefaultList both walk this table, so a movement added as a row is
// covered by both.
const std::vector<Category>& Categories() {
    static const std::vector<Category> categories = {
        {&HoverboardRendering::runAnimations, &List::runAnimations, {&Animations::RUN}},
        {&HoverboardRendering::landAnimations,
         &List::landAnimations,
         {&Animations::LAND, &Animations::BIG_LAND, &Animations::SMALL_LAND}},
        {&HoverboardRendering::jumpAnimations, &List::jumpAnimations, {&Animations::JUMP, &Animations::SMALL_JUMP}},
        {&HoverboardRendering::hangtimeAnimations, &List::hangtimeAnimations, {&Animations::HANGTIME}},
        {&HoverboardRendering::rollAnimations, &List::rollAnimations, {&Animations::ROLL}},
        {&HoverboardRendering::dodgeLeftAnimations, &List::dodgeLeftAnimations, {&Animations::DODGE_LEFT}},
        {&HoverboardRendering::dodgeRightAnimations, &List::dodgeRightAnimations, {&Animations::DODGE_RIGHT}},
        {&HoverboardRendering::grindAnimations, &List::grindAnimations, {&Animations::GRIND}},
        // Their clips are added; the driver builds their names from the grind clips.
        {&HoverboardRendering::grindLandAnimations, &List::grindLandAnimations, {}},
        {&HoverboardRendering::getOnBoardAnimations, &List::getOnBoardAnimations, {&Animations::GET_ON_BOARD}},
    };
    return categories;
}

bool Lists(const std::vector<BoardAbility>& abilities, BoardAbility ability) {
    return std::find(abilities.begin(), abilities.end(), ability) != abilities.end();
}

} // namespace

void HoverboardRendering::Initialize(engine::Animation* avatarAnimation, engine::Animation* hoverboardAnimation,
                                     const AbilityAnimationList& defaultAbilityAnimationLists,
                                     AddedClips& addedClipsList, const std::vector<BoardAbility>& abilities) {
    Animations* names = VARNOK::Orvane::Characters::RegisteredDriverAnimations();
    if (!names) {
        SDebug::LogError("[HoverboardRendering] no in-run driver to take the board's clips", gameObject());
        return;
    }
    Initialize(*names, avatarAnimation, hoverboardAnimation, defaultAbilityAnimationLists, addedClipsList, abilities);
}

void HoverboardRendering::Initialize(Animations& animations, engine::Animation* avatarAnimation,
                                     engine::Animation* hoverboardAnimation,
                                     const AbilityAnimationList& defaultAbilityAnimationLists,
                                     AddedClips& addedClipsList, const std::vector<BoardAbility>& abilities) {
    // A count mismatch is reported and set-up goes on. Only the board's own arrays are compared,
    // not those of a selected ability list.
    if (jumpAnimations.size() != hangtimeAnimations.size()) SDebug::LogError(kJumpHangtimeMismatch, gameObject());
    const AbilityAnimationList* selected = SelectAbilityList(abilities);
    // Movements handled before a failing one keep the clips they added and the names they wrote.
    if (!AddCategories(&animations, avatarAnimation, hoverboardAnimation, defaultAbilityAnimationLists, addedClipsList,
                       selected))
        return;
    if (defaultHoverboardAnimation) animations.DEFAULT_HOVERBOARD_ANIMATION = defaultHoverboardAnimation->name();
    InitializeAnimationSounds(selected);
}

void HoverboardRendering::AddClipsAndSounds(engine::Animation* avatarAnimation, engine::Animation* hoverboardAnimation,
                                            const AbilityAnimationList& defaultAbilityAnimationLists,
                                            AddedClips& addedClipsList, const std::vector<BoardAbility>& abilities) {
    const AbilityAnimationList* selected = SelectAbilityList(abilities);
    if (AddCategories(nullptr, avatarAnimation, hoverboardAnimation, defaultAbilityAnimationLists, addedClipsList,
                      selected))
        InitializeAnimationSounds(selected);
}

bool HoverboardRendering::AddCategories(Animations* animations, engine::Animation* avatarAnimation,
                                        engine::Animation* hoverboardAnimation,
                                        const AbilityAnimationList& defaultAbilityAnimationLists,
                                        AddedClips& addedClipsList, const AbilityAnimationList* selected) {
    // A named object, so the choice below can bind by reference and copy no list.
    static const Pairs kNone;
    // Reused from mount to mount: a list copied into the driver's keeps the driver's room.
    static Names names;
    for (const Category& category : Categories()) {
        const Pairs& own = this->*category.own;
        const std::optional<Pairs>& fallbackDefault = defaultAbilityAnimationLists.*category.ability;
        // The board's own pairs win over the defaults, and the selected ability's pairs win over
        // both inside GetNamesAddAnimationClips. A board with no roll pairs in either place takes
        // the default roll pairs; with no default either, the driver's ROLL list becomes empty.
        const Pairs& fallback = !own.empty() ? own : fallbackDefault ? *fallbackDefault : kNone;
        if (!GetNamesAddAnimationClips(selected ? selected->*category.ability : kNoArray, fallback, avatarAnimation,
                                       hoverboardAnimation, &addedClipsList, names))
            return false;
        if (animations)
            for (Names Animations::*target : category.targets)
                (*animations).*target = names;
    }
    if (hoverboardAnimation && defaultHoverboardAnimation)
        AddClipsToAnimationComp(hoverboardAnimation, defaultHoverboardAnimation, nullptr);
    return true;
}

void HoverboardRendering::InitializeAnimationSounds(const AbilityAnimationList* selected) {
    // The keys are added a single time; a later call returns at once even if it selects another
    // ability list.
    if (hasInitializedAnimationSounds) return;
    hasInitializedAnimationSounds = true;
    engine::GameObject* driver = VARNOK::Orvane::Characters::RegisteredDriverObject();
    RunnerAnimPlayer* player = driver ? driver->GetComponentInChildren<RunnerAnimPlayer>(true) : nullptr;
    if (!player) return;
    player->InitializeHoverboardClips();
    struct Sound {
        int32_t frame;
        const AudioClipInfo* audio;
    };
    // Keys carry the character clip's name, so pairs without that clip are passed over. Two jump
    // pairs with the two jump sounds below give four keys, frames 1 and 2 on each clip.
    const auto add = [&](const std::optional<Pairs>& ability, const Pairs& own, std::initializer_list<Sound> sounds) {
        for (const AnimationPair& pair : ability ? *ability : own) {
            if (!pair.characterAnimationClip) continue;
            for (const Sound& sound : sounds) {
                KeyFrameAudio key;
                key.clip = pair.characterAnimationClip->name();
                key.KeyFrame = sound.frame;
                key.Audio = *sound.audio;
                player->Add(key);
            }
        }
    };
    add(selected ? selected->jumpAnimations : kNoArray, jumpAnimations, {{1, &player->h_kick}, {2, &player->h_long}});
    add(selected ? selected->landAnimations : kNoArray, landAnimations, {{0, &player->h_kick}});
    add(selected ? selected->rollAnimations : kNoArray, rollAnimations,
        {{0, &player->h_roll}, {4, &player->h_miniKick}});
}

// Null means no list applies, which leaves the board's own pairs or the defaults. The result
// points into abilityAnimationLists, so that vector must stay unchanged while it is used.
const HoverboardRendering::AbilityAnimationList*
HoverboardRendering::SelectAbilityList(const std::vector<BoardAbility>& abilities) const {
    const AbilityAnimationList* selected = nullptr;
    // A lone list is judged by its ability alone; its prio flag is not read.
    if (abilityAnimationLists.size() == 1) {
        if (Lists(abilities, abilityAnimationLists.front().ability)) selected = &abilityAnimationLists.front();
        return selected;
    }
    // The last match wins, so authored order decides. A None list followed by a prio list whose
    // ability the board has selects the prio list; in the reverse order the None list wins. Among
    // several lists, one with an ability but no prio is passed over.
    for (const AbilityAnimationList& list : abilityAnimationLists)
        if ((list.prio && Lists(abilities, list.ability)) || list.ability == BoardAbility::None) selected = &list;
    return selected;
}

// Each movement's optional is set even when the board's array is empty, and AddCategories then
// reads it as an empty fallback.
HoverboardRendering::AbilityAnimationList HoverboardRendering::CopyAsDefaultList() const {
    AbilityAnimationList list;
    list.defaultHoverboardAnimation = defaultHoverboardAnimation;
    for (const Category& category : Categories())
        list.*category.ability = this->*category.own;
    return list;
}

// Clears names and refills it in pair order, so entry i belongs to pair i. After a false return it
// holds only the pairs before the one that lacks a character clip.
bool HoverboardRendering::GetNamesAddAnimationClips(const std::optional<Pairs>& abilityPairs, const Pairs& pairs,
                                                    engine::Animation* avaterAnimation,
                                                    engine::Animation* hoverboardAnimation, AddedClips* addedClipsList,
                                                    std::vector<std::string>& names) {
    // An ability array that is present but empty counts as absent.
    const Pairs& used = abilityPairs && !abilityPairs->empty() ? *abilityPairs : pairs;
    names.clear();
    for (const AnimationPair& pair : used) {
        if (avaterAnimation) AddClipsToAnimationComp(avaterAnimation, pair.characterAnimationClip, addedClipsList);
        if (hoverboardAnimation && pair.hoverboardAnimationClip)
            AddClipsToAnimationComp(hoverboardAnimation, pair.hoverboardAnimationClip, nullptr);
        // The pair's clips are in before its missing name stops the category.
        if (!pair.characterAnimationClip) {
            SDebug::LogError("character cannot be null.");
            return false;
        }
        names.push_back(pair.characterAnimationClip->name());
    }
    return true;
}

void HoverboardRendering::AddClipsToAnimationComp(engine::Animation* animation, const Clip& clip,
                                                  AddedClips* addedClipsList) {
    if (!clip || !animation) return;
    if (addedClipsList) {
        // A clip used by both jump and land pairs is added to the avatar once, though its name
        // still reaches both name lists. The list does not record which component took a clip, so
        // it has to be used with one avatar component.
        if (std::find(addedClipsList->begin(), addedClipsList->end(), clip) != addedClipsList->end()) return;
        addedClipsList->push_back(clip);
    }
    animation->AddClip(clip, clip->name());
}
