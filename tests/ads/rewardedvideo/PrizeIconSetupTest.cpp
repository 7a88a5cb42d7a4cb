/*
 * Builds small scenes with an icon sprite, a mask panel and a glint, then checks what Setup makes
 * of them and how the setups of one prize type are picked from a list. Setup goes first: it
 * chooses the sprite name from the prize type and the offer-screen flag and lays out sprite, mask
 * and glint. The picking step then returns pointers to the matching setups and switches the others
 * off, so the list has to outlive the result. A log capture in the fixture lets a test see the
 * message for a type without an icon name.
 */
#include "ads/rewardedvideo/PrizeIconSetup.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = VideoAdPrizeType;

class PrizeIconSetupTest : public EngineTest {
protected:
    // Returns the setup by value while its sprite, mask and glint live in the scene under a new
    // parent object, so several setups made in one test share none of them. Position, height and
    // mask name are fixed; only type and rotation vary.
    QuickVideoButtonPrizeIconSetup Make(Type type, engine::Vector3 rotation = {}) {
        engine::GameObject* go = engine::GameObject::Create("Setup");
        QuickVideoButtonPrizeIconSetup setup;
        setup._prizeType = type;
        setup._iconRotation = rotation;
        setup._iconPosition = {3.0f, 4.0f, 0.0f};
        setup._iconHeight = 40;
        setup.iconMask = "quick_video_icon_mask";
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(go->transform(), false);
        setup._iconSprite = icon->AddComponent<engine::ui::Sprite>();
        // At 10 by 20 the sprite starts with a height other than _iconHeight, so the 40 expected
        // later shows that Setup resized it.
        setup._iconSprite->SetDimensions(10, 20);
        engine::GameObject* mask = engine::GameObject::Create("Mask");
        mask->transform()->SetParent(go->transform(), false);
        setup.maskPanel = mask->AddComponent<engine::ui::Panel>();
        engine::GameObject* glint = engine::GameObject::Create("Glint");
        glint->transform()->SetParent(go->transform(), false);
        setup.unrotateGlint = glint->transform();
        return setup;
    }
    engine::ScopedLogCapture log;
};

TEST_F(PrizeIconSetupTest, EachPrizeTypeHasItsSpriteAndKeysAPackOnAnOfferScreen) {
    struct Case {
        Type type;
        bool offerScreen;
        const char* sprite;
    };
    const Case cases[] = {
        {Type::SuperMysteryBox, false, "icon_bigSuperMysteryBox"}, {Type::MysteryBox, false, "icon_MysteryBox_big"},
        {Type::MiniMysteryBox, false, "icon_big_mini_mysteryBox"}, {Type::Keys, false, "icon_key_cloud"},
        {Type::DailyVideoPrize, false, "icon_key_cloud"},          {Type::Keys, true, "icon_keyPack_01"},
        {Type::DailyVideoPrize, true, "icon_keyPack_01"},          {Type::Coins, true, "Icon_coin_pouch_larger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // With the icon tilted by 15 degrees the glint has to turn by -15, which reads back as
        // 345.
        QuickVideoButtonPrizeIconSetup setup = Make(c.type, {0.0f, 0.0f, 15.0f});
        // Switched off first, so that finding it enabled afterwards proves Setup turned it on.
        setup._iconSprite->SetEnabled(false);
        setup.Setup(c.offerScreen);
        EXPECT_TRUE(setup._iconSprite->enabled());
        EXPECT_EQ(setup._iconSprite->spriteName(), c.sprite);
        EXPECT_EQ(setup._iconSprite->height(), 40);
        EXPECT_EQ(setup._iconSprite->keepAspectRatio(), engine::ui::AspectRatioSource::BasedOnHeight);
        EXPECT_EQ(setup._iconSprite->transform()->localPosition(), (engine::Vector3{3.0f, 4.0f, 0.0f}));
        EXPECT_TRUE(setup.maskPanel->enabled());
        EXPECT_TRUE(setup.maskPanel->hasClipping());
        // The mask sits where the icon sits and is the icon's size, cut by its texture.
        EXPECT_EQ(setup.maskPanel->clipTexture(), "quick_video_icon_mask");
        EXPECT_EQ(setup.maskPanel->transform()->localPosition(), (engine::Vector3{3.0f, 4.0f, 0.0f}));
        // The width is read back from the sprite because only the height is fixed, at 40; the
        // width follows from the aspect ratio.
        EXPECT_EQ(setup.maskPanel->baseClipRegion(),
                  (engine::Vector4{3.0f, 4.0f, static_cast<float>(setup._iconSprite->width()), 40.0f}));
        // The glint turns back by the icon's tilt and stays upright.
        EXPECT_NEAR(setup.unrotateGlint->localEulerAngles().z, 345.0f, 0.01f);
    }
}

TEST_F(PrizeIconSetupTest, ATypeNamingNoPrizeKeepsTheSpriteAndSaysSo) {
    for (const Type type : {Type::NotSet, static_cast<Type>(9)}) {
        QuickVideoButtonPrizeIconSetup setup = Make(type);
        setup._iconSprite->SetSpriteName("before");
        setup.Setup(false);
        EXPECT_EQ(setup._iconSprite->spriteName(), "before");
        EXPECT_TRUE(log->Contains("PrizeIconSetup: Could not associate VideoAdPrizeType with icon name."));
        // Emptied on each pass, or the message logged for NotSet would also satisfy the check for
        // 9.
        log->Clear();
    }
}

// Two coin setups and one keys setup: a coins prize draws both coins and turns the
// keys setup off, sprite and mask.
TEST_F(PrizeIconSetupTest, TheSetupsOfTheTypeAreTakenInOrderAndTheRestTurnedOff) {
    std::vector<QuickVideoButtonPrizeIconSetup> setups = {Make(Type::Coins), Make(Type::Keys), Make(Type::Coins)};
    for (QuickVideoButtonPrizeIconSetup& setup : setups)
        setup.Setup(false);
    const std::vector<QuickVideoButtonPrizeIconSetup*> taken =
        PrizeIconSetup::GetPrizeIconSetupsWithTypeAndDeactivateTheRest(setups, Type::Coins);
    ASSERT_EQ(taken.size(), 2u);
    // Addresses are compared because the result must point at the caller's own elements, not at
    // copies.
    EXPECT_EQ(taken[0], &setups[0]);
    EXPECT_EQ(taken[1], &setups[2]);
    EXPECT_FALSE(setups[1]._iconSprite->enabled());
    // Setup had chosen BasedOnHeight, so Free shows that turning a setup off also releases its
    // aspect ratio.
    EXPECT_EQ(setups[1]._iconSprite->keepAspectRatio(), engine::ui::AspectRatioSource::Free);
    EXPECT_FALSE(setups[1].maskPanel->enabled());
    EXPECT_TRUE(setups[0]._iconSprite->enabled());
    // A setup without a sprite still does its own part.
    QuickVideoButtonPrizeIconSetup bare = Make(Type::Keys);
    bare._iconSprite = {};
    bare.maskPanel->SetEnabled(false);
    bare.Setup(false);
    EXPECT_TRUE(bare.maskPanel->enabled());
}

} // namespace
