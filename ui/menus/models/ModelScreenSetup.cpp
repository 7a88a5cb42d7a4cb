/*
 * Looks up a fixed placement by model screen and applies it to a model and its camera. An entry
 * comes from GetScreenSetup, which may give null, and its SetupScreen then takes the two
 * transforms and the camera's layer. The entries live in one table shared by all callers, so a
 * change made through the returned pointer shows up in later lookups.
 */
#include "ui/menus/models/ModelScreenSetup.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/framework/helpers/Utility.h"

#include <map>

namespace Menus {

// Model and camera are handled separately, so either transform may be null. Both are placed in
// their parents' space.
void ModelScreenSetup::SetupScreen(engine::Transform* modelTransform, engine::Transform* cameraTransform,
                                   int32_t cameraLayer) const {
    if (modelTransform) {
        modelTransform->SetLocalPosition(localPosition);
        modelTransform->SetLocalRotation(engine::Quaternion::Euler(localRotation));
        SetLocalScale(modelTransform);
        Utility::SetLayerRecursively(modelTransform, cameraLayer);
    }
    // Every placement leaves the camera fields at zero: the menu's 3D camera goes to its
    // parent's origin, unturned, at zero scale (the view ignores scale) on every showing.
    if (cameraTransform) {
        cameraTransform->SetLocalPosition(cameraLocalPosition);
        cameraTransform->SetLocalRotation(engine::Quaternion::Euler(cameraLocalRotation));
        cameraTransform->SetLocalScale(cameraLocalScale);
    }
}

void ModelScreenSetup::SetLocalScale(engine::Transform* modelTransform) const {
    // The test is >= 0, not > 0: 21 gives a scale of (21, 21, 21), 0 gives (0, 0, 0), and the
    // default -1 falls through to localScale.
    if (localScaleOnAllAxes >= 0) {
        const auto s = static_cast<float>(localScaleOnAllAxes);
        modelTransform->SetLocalScale(engine::Vector3(s, s, s));
    } else {
        modelTransform->SetLocalScale(localScale);
    }
}

namespace {

// Sets three fields and leaves the rest at their defaults. localScale stays zero, so a negative
// scale passed here would shrink the model to nothing.
ModelScreenSetup Entry(engine::Vector3 position, engine::Vector3 rotation, int32_t scale) {
    ModelScreenSetup s;
    s.localPosition = position;
    s.localRotation = rotation;
    s.localScaleOnAllAxes = scale;
    return s;
}

std::map<ModelScreen, ModelScreenSetup>& Table() {
    using S = ModelScreen;
    using V = engine::Vector3;
    // Built on the first call. Rotations are Euler degrees, so a z of 358 is a tilt of -2 degrees.
    static std::map<ModelScreen, ModelScreenSetup> table{
        {S::Character, Entry(V(0, 0, 0), V(0, 180, 0), 21)},
        {S::GameOver, Entry(V(0, 0, 0), V(0, 180, 0), 18)},
        {S::Boards, Entry(V(-30, 0, 100), V(20, 154.5f, 358), 21)},
        {S::CelebrationCharacterUnlock, Entry(V(-85, -110, -200), V(0, 180, 0), 21)},
        {S::CelebrationZurEra, Entry(V(-85, -110, -200), V(0, 180, 0), 21)},
        {S::CelebrationBoardUnlock, Entry(V(-80, -100, 0), V(30, 210, 10), 21)},
        {S::CelebrationHighScore, Entry(V(-80, -100, 0), V(30, 210, 10), 21)},
        {S::LimitedCharacterPopup, Entry(V(0, -56, 0), V(-8, 180, 0), 21)},
        {S::LimitedBoardPopup, Entry(V(-30, -56, 100), V(12, 154.5f, 358), 21)},
        {S::BoardPromotionPopup, Entry(V(0, -8, 100), V(10, 165, 0), 21)},
        {S::FirstPurchaseBonusBigCharacter, Entry(V(26, -64, 0), V(0, 180, 0), 18)},
        {S::CloudSaveReminderPopup, Entry(V(26, -29, 0), V(0, 180, 0), 18)},
        {S::CharacterPromotionPopup, Entry(V(64, -87, 0), V(0, 180, 0), 21)},
        {S::ShopScreenPromotion, Entry(V(0, 0, 0), V(0, 180, 0), 15)},
        {S::BirthdayBoardPopup, Entry(V(-30, -56, 100), V(0, 160, 358), 21)},
        {S::CelebrationWeeklyChallengeCharacterUnlock, Entry(V(-85, -110, -200), V(0, 180, 0), 21)},
        {S::WeeklyChallengeRewardScreen, Entry(V(-3, -110, -12), V(-10, -150, -5), 8)},
    };
    return table;
}

} // namespace

ModelScreenSetup* ModelScreenSetups::GetScreenSetup(ModelScreen screen) {
    auto& table = Table();
    auto found = table.find(screen);
    // The pointer stays good for the life of the table, since map entries don't move and nothing
    // here adds or removes them.
    return found == table.end() ? nullptr : &found->second;
}

} // namespace Menus
