/*
 * Checks the redemption of promo codes from the typed text to the granted content, with the code
 * service, analytics and screens replaced by recorders. A test activates a code, then hands over
 * the service's answer itself, so it decides when and how the request ends. A failure comes back
 * as one number through the callback, while a success leaves the callback silent and shows in the
 * save, the reward queue and the recorded calls. Restoration codes pay out at once, and
 * promotional codes queue celebrations. Used codes and ids are kept in the save, so tests that
 * redeem repeatedly must clear both lists between attempts.
 */
#include "progression/promocodes/PromoCodeManager.h"

#include <functional>
#include <string>
#include <vector>

#include "progression/SourcesFixture.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Id = Characters::CharacterId;
using BoardId = Info::Boards::BoardId;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Item = UI::Screens::RewardManagement::CelebrationRewardType;

class PromoCodeManagerTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        // Above the 5.0 that the default payload asks for, so the version gate stays out of the
        // way unless a test changes either side.
        device.version = "5.12.0";
    }
    void TearDown() override {
        // The manager and the build purpose are global, so a test that switches to a live or QA
        // build must not leave that behind.
        PromoCodeManager::ResetForTests();
        Globals::BUILD_PURPOSE = Globals::BuildPurpose::DEV;
        SourcesTest::TearDown();
    }
    // Collects the reported numbers in the order they arrive. An empty list after an answer means
    // the redemption went through, and a second entry would reveal a double report.
    void Activate(const std::optional<std::string>& code) {
        PromoCodeManager::instance().ActivateCode(code, [this](int32_t error) { errors.push_back(error); });
    }
    // The payload's JSON with the given members after the defaults.
    static std::string Payload(const std::string& members = "") {
        // A member given again, such as appVersion, ends up in the text twice. The version tests
        // rely on the later one winning, which is why the defaults come first.
        std::string json = R"({"appVersion": "5.0", "codeId": "id-1", "testCode": false, "restoration": false)";
        if (!members.empty()) json += ", " + members;
        return json + "}";
    }
    // Flattens the error events to "key=value" texts and skips all other events, so a test can
    // compare the whole list at once. An error event without parameters would leave no trace here.
    std::vector<std::string> ErrorEvents() const {
        std::vector<std::string> found;
        for (const auto& e : analytics.events)
            if (e.name == "Promo code error")
                for (const auto& [key, value] : e.parameters)
                    found.push_back(key + "=" + value);
        return found;
    }
    std::vector<int32_t> errors;
};

// One way for a redemption to fail, with the answer the service gives and everything the player
// and the analytics should get from it.
struct FailureCase {
    const char* name;
    // Runs after the common reset, so it can spoil exactly one condition. Null means the defaults
    // stand.
    std::function<void()> before;
    // Goes to the answer together with the error. Both may be absent, which counts as a broken
    // payload and not as a network failure.
    std::optional<std::string> payload;
    // A service error may carry its number after "Errorcode:". A text that starts with "Request
    // failed" is a transport failure and leads to the try-again error.
    std::optional<std::string> error;
    // Mostly one of the manager's own constants, but a service number can come through unchanged:
    // 7005 is reported as 7005, while 7004 becomes CODE_DOES_NOT_EXIST.
    int32_t code;
    // The service's text is shortened before it is logged: "Unknown code (not in table),
    // Errorcode: 7004" leaves "Unknown code " with its trailing space. When the number does not
    // read, as in "Errorcode: seven", the text is kept whole.
    std::vector<std::string> events;
};

TEST_F(PromoCodeManagerTest, AFailedRedemptionReportsOneErrorAndGrantsNothing) {
    // Versions compare as numbers by component, so 5.10 is above 5.9.3 although it sorts lower as
    // text. A list with one bad id fails as a whole, even beside a good one, and names are matched
    // by exact case. Empty amounts count as nothing to grant, so together with a character already
    // owned they give "already owned" and not a payload error. The test code in a live build is
    // the one case that logs no event.
    const std::vector<FailureCase> cases = {
        {"version 5.10 is above 5.9.3",
         [this] { device.version = "5.9.3"; },
         Payload(R"("appVersion": "5.10")"),
         std::nullopt,
         PromoCodeManager::UPDATE_APP_ERROR,
         {"ClientError=Need to update"}},
        {"no version",
         nullptr,
         Payload(R"("appVersion": "", "coins": "5")"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"a version that does not read",
         nullptr,
         Payload(R"("appVersion": "5.x", "coins": "5")"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"a test code in a live build",
         [] { Globals::BUILD_PURPOSE = Globals::BuildPurpose::LIVE; },
         Payload(R"("testCode": true, "coins": "5")"),
         std::nullopt,
         PromoCodeManager::CODE_DOES_NOT_EXIST,
         {}},
        {"a code id used before",
         [] { UserSave::promoCodeIds().push_back("id-1"); },
         Payload(R"("coins": "5")"),
         std::nullopt,
         PromoCodeManager::CODE_ALREADY_USED,
         {"ClientError=Code already used"}},
        {"an unknown character among known ones",
         nullptr,
         Payload(R"("characterIds": ["volt", "nobody"])"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"a character number no character has",
         nullptr,
         Payload(R"("characterIds": ["999"])"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"a character name in the wrong case",
         nullptr,
         Payload(R"("characterIds": ["Volt"])"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"an unknown board",
         nullptr,
         Payload(R"("boardIds": ["nowhere"])"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"keys of letters",
         nullptr,
         Payload(R"("keys": "five")"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"coins beyond 32 bits",
         nullptr,
         Payload(R"("coins": "99999999999")"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"nothing new",
         nullptr,
         Payload(R"("characterIds": ["slick"], "keys": "", "coins": "")"),
         std::nullopt,
         PromoCodeManager::CONTENT_ALREADY_OWNED,
         {"ClientError=Content already owned"}},
        {"no payload and no error",
         nullptr,
         std::nullopt,
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ClientError=Error in payload"}},
        {"a payload that is no JSON object",
         nullptr,
         std::string("[1, 2]"),
         std::nullopt,
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ServerError=The payload could not be parsed."}},
        {"a transport failure",
         nullptr,
         std::nullopt,
         std::string("Request failed: Timeout was reached"),
         PromoCodeManager::TRY_AGAIN_ERROR,
         {"ClientError=Get payload timeout"}},
        {"a service error",
         nullptr,
         std::nullopt,
         std::string("Unknown code (not in table), Errorcode: 7004"),
         PromoCodeManager::CODE_DOES_NOT_EXIST,
         {"ServerError=Unknown code "}},
        {"a service error code passed on",
         nullptr,
         std::nullopt,
         std::string("Expired, Errorcode: 7005"),
         7005,
         {"ServerError=Expired, "}},
        {"a service error code that is no number",
         nullptr,
         std::nullopt,
         std::string("Broken, Errorcode: seven"),
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ServerError=Broken, Errorcode: seven"}},
        {"a service error without a code",
         nullptr,
         std::nullopt,
         std::string("The response could not be parsed."),
         PromoCodeManager::CONTACT_SUPPORT_ERROR,
         {"ServerError=The response could not be parsed."}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so whatever an earlier case changed is put back first. A
        // used id left in the save would make later payloads fail for the wrong reason.
        device.version = "5.12.0";
        Globals::BUILD_PURPOSE = Globals::BuildPurpose::DEV;
        UserSave::promoCodeIds().clear();
        UserSave::promoCodes().clear();
        analytics.events.clear();
        errors.clear();
        if (c.before) c.before();
        // Taken after the case's own preparation, so the comparison below covers the redemption
        // alone.
        const int32_t coins = InventorySave::coins();
        const int32_t keys = InventorySave::keys();

        Activate("code");
        codes.Answer(c.payload, c.error);

        EXPECT_EQ(errors, std::vector<int32_t>{c.code});
        EXPECT_EQ(ErrorEvents(), c.events);
        EXPECT_EQ(InventorySave::coins(), coins);
        EXPECT_EQ(InventorySave::keys(), keys);
        // Matters most for the list that names volt beside an unknown character: the known one
        // must not slip through before the bad one is found.
        EXPECT_FALSE(CharacterManager::IsCharacterOwned(Id::volt));
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
        // A failed code is neither remembered as used nor confirmed to the service, so the player
        // can enter it again.
        EXPECT_TRUE(UserSave::promoCodes().empty());
        EXPECT_TRUE(codes.confirmedCodes.empty());
    }
}

TEST_F(PromoCodeManagerTest, AnEmptyCodeReportsAtOnceWithoutARequest) {
    // A missing code, an empty one and one of blanks all end the same way, since the text is
    // trimmed before it is tested.
    for (const std::optional<std::string>& code :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("   ")}) {
        errors.clear();
        Activate(code);
        EXPECT_EQ(errors, std::vector<int32_t>{PromoCodeManager::NO_CODE_ENTERED});
    }
    // Looked at after the loop, so it covers all three inputs: no request went out and nothing was
    // logged.
    EXPECT_TRUE(codes.payloadCodes.empty());
    EXPECT_TRUE(ErrorEvents().empty());
}

TEST_F(PromoCodeManagerTest, ACodeUsedBeforeReportsOnTheNextFrameWithoutARequest) {
    UserSave::promoCodes().push_back("summer");
    Activate("summer");
    // The analytics event is logged within the call, but the callback waits for the next frame. A
    // caller must not expect this error before ActivateCode returns.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ErrorEvents(), std::vector<std::string>{"ClientError=Code already used"});
    Frame();
    EXPECT_EQ(errors, std::vector<int32_t>{PromoCodeManager::CODE_ALREADY_USED});
    EXPECT_TRUE(codes.payloadCodes.empty());
}

TEST_F(PromoCodeManagerTest, TheRequestCarriesTheTrimmedCode) {
    // Blanks and tabs go from the ends only. The & and = inside reach the service interface as
    // typed, so the manager does no escaping of its own.
    Activate(" a&b=c\t");
    EXPECT_EQ(codes.payloadCodes, std::vector<std::string>{"a&b=c"});
}

TEST_F(PromoCodeManagerTest, WithoutTheServiceTheRedemptionAsksToTryAgain) {
    // With no service registered there is no answer to wait for, and the error arrives within the
    // call itself.
    CodeRedemption::Remove(CodeRedemption::instance());
    Activate("code");
    EXPECT_EQ(errors, std::vector<int32_t>{PromoCodeManager::TRY_AGAIN_ERROR});
}

TEST_F(PromoCodeManagerTest, AStoppedRequestNeverReportsBack) {
    Activate("code");
    // A copy of the handler is kept so that it can still be called after the stop, as a late
    // answer would do. The stop must silence that answer, not just forget the request.
    auto handler = codes.pendingPayload;
    PromoCodeManager::instance().StopGetRoutine();
    handler(std::nullopt, std::string("Request failed: gone"));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(PromoCodeManager::instance().isRequestRunning());
}

TEST_F(PromoCodeManagerTest, TheVersionGateComparesTheComponentsBothVersionsHave) {
    struct Case {
        const char* app;
        const char* required;
        bool passes;
    };
    const Case cases[] = {{"5.9.3", "5.10", false},   {"5.9.3", "5.8", true},   {"5.12.0", "5.12.0.7", true},
                          {"5.12.0", "5.12.0", true}, {"5.12.0", "6.0", false}, {"5.12", "5.12.1", true}};
    for (const Case& c : cases) {
        device.version = c.app;
        errors.clear();
        // Every round redeems the same code and the same payload id. After the first success, both
        // would be refused as used, and the version would no longer decide the result.
        UserSave::promoCodes().clear();
        UserSave::promoCodeIds().clear();
        Activate("code");
        codes.Answer(Payload(std::string(R"("appVersion": ")") + c.required + R"(", "coins": "5")"), std::nullopt);
        EXPECT_EQ(errors.empty(), c.passes) << c.app << " vs " << c.required;
    }
}

TEST_F(PromoCodeManagerTest, ARestorationCodeGrantsAtOnceSavesAndThenConfirms) {
    // Owned beforehand, so that of the three characters in the payload two are new. The restored
    // count and the analytics must both say 2.
    CharacterManager::UnlockCharacter(Id::rivet, false);
    std::vector<std::string> savedBeforeConfirm;
    Connection saved = SaveManager::saveComplete.Subscribe([this, &savedBeforeConfirm] {
        // Notes at each save whether the confirmation has already gone out. The first note proves
        // the order: a grant has to be on disk before the service is told that the code is spent.
        savedBeforeConfirm.push_back(codes.confirmedCodes.empty() ? "saved first" : "confirmed first");
    });
    const int32_t coins = InventorySave::coins();

    Activate(" restore-me ");
    codes.Answer(Payload(R"("restoration": true, "characterIds": ["volt", "rivet", "dusk"], "coins": "500")"),
                 std::nullopt);

    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Id::volt));
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Id::dusk));
    EXPECT_EQ(InventorySave::coins(), coins + 500);
    auto& manager = PromoCodeManager::instance();
    EXPECT_EQ(manager.restoredNumberOfCharacters, 2);
    EXPECT_EQ(manager.restoredNumberOfCoins, 500);
    EXPECT_EQ(manager.restoredNumberOfBoards, 0);
    EXPECT_EQ(manager.restoredNumberOfKeys, 0);
    EXPECT_TRUE(CharacterScreens::forceRefreshOnCharacterScreen);
    // The open screen is closed before the popup is pushed, and no celebration appears, since a
    // restoration has paid everything directly.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Close", "Push:PromoCodeRestoredPopup"}));
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    // The save keeps the code as it was typed, blanks included, while the service is sent the
    // trimmed form. The repeated attempt at the end therefore uses the same blanks.
    EXPECT_EQ(UserSave::promoCodes(), std::vector<std::string>{" restore-me "});
    EXPECT_EQ(UserSave::promoCodeIds(), std::vector<std::string>{"id-1"});
    ASSERT_FALSE(savedBeforeConfirm.empty());
    EXPECT_EQ(savedBeforeConfirm.front(), "saved first");
    EXPECT_EQ(codes.confirmedCodes, std::vector<std::string>{"restore-me"});

    const auto used = std::find_if(analytics.events.begin(), analytics.events.end(),
                                   [](const RecordedEvent& e) { return e.name == "Promo Code Used"; });
    // Stops the test before the missing event would be dereferenced.
    ASSERT_NE(used, analytics.events.end());
    std::vector<std::string> parameters;
    for (const auto& [key, value] : used->parameters)
        parameters.push_back(key + "=" + value);
    // The comparison also fixes the order of the parameters. Characters counts the two new ones,
    // not the three ids in the payload.
    EXPECT_EQ(parameters,
              (std::vector<std::string>{"CodeType=Restoration", "Characters=2", "Boards=0", "Coins=500", "Keys=0"}));
    EXPECT_EQ(analytics.events.back().name, "Promo code confirmation");
    EXPECT_EQ(analytics.events.back().parameters.at("Result"), "Confirmed");

    // The same code again is refused on the next frame.
    errors.clear();
    Activate(" restore-me ");
    Frame();
    EXPECT_EQ(errors, std::vector<int32_t>{PromoCodeManager::CODE_ALREADY_USED});
}

TEST_F(PromoCodeManagerTest, ANegativeAmountGrantsNothingAndTakesNothingAway) {
    struct Case {
        const char* what;
        const char* members;
        // What is paid on top of the starting balance. A negative amount counts as 0, so it
        // neither pays nor takes.
        int32_t keys, coins; // granted
        bool refused;        // as already owned: nothing left to grant
    };
    // The board case uses the smallest 32-bit number, which still reads as valid but has no
    // positive counterpart, so a change of sign would overflow. With nothing but negative amounts,
    // the code is refused as already owned.
    const Case cases[] = {
        {"negative keys beside a character", R"("characterIds": ["volt"], "keys": "-40")", 0, 0, false},
        {"negative coins beside keys", R"("keys": "3", "coins": "-500")", 3, 0, false},
        {"both negative beside a board", R"("boardIds": ["starboard"], "keys": "-1", "coins": "-2147483648")", 0, 0,
         false},
        {"nothing but negative amounts", R"("keys": "-40", "coins": "-5")", 0, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both kinds of code are tried because they pay by different routes: one straight into the
        // balance, the other through queued rewards.
        for (bool restoration : {true, false}) {
            PromoCodeManager::ResetForTests();
            UserSave::promoCodes().clear(); // every case's payload names the same code
            UserSave::promoCodeIds().clear();
            // Volt and the starboard are locked again, or the next round would find them owned and
            // refuse the code.
            CharacterManager::LockCharacter(Id::volt);
            Data::Managers::BoardManager::LockBoard(BoardId::starboard);
            // Balances well above zero make a loss visible: -40 keys let through would leave 60.
            InventorySave::SetKeys(100);
            InventorySave::SetCoins(1000);
            errors.clear();
            // The counter gives each of the eight rounds its own code, from code1 to code8.
            const std::string code = "code" + std::to_string(++n);
            Activate(code);
            codes.Answer(Payload(std::string(R"("restoration": )") + (restoration ? "true, " : "false, ") + c.members),
                         std::nullopt);
            if (c.refused) {
                EXPECT_EQ(errors, std::vector<int32_t>{PromoCodeManager::CONTENT_ALREADY_OWNED});
            } else {
                EXPECT_TRUE(errors.empty());
            }
            if (restoration) {
                EXPECT_EQ(InventorySave::keys(), 100 + (c.refused ? 0 : c.keys));
                EXPECT_EQ(InventorySave::coins(), 1000 + (c.refused ? 0 : c.coins));
                if (!c.refused) {
                    EXPECT_EQ(PromoCodeManager::instance().restoredNumberOfKeys, c.keys);
                    EXPECT_EQ(PromoCodeManager::instance().restoredNumberOfCoins, c.coins);
                }
            } else {
                // A promotional code leaves the balance alone until its celebration, so a negative
                // amount could hide in the queue. The loop looks for it there.
                EXPECT_EQ(InventorySave::keys(), 100) << "paid by the celebration";
                for (const auto& reward : InventorySave::pendingRewards())
                    EXPECT_GT(reward->amount, -1) << "a celebration of a negative amount";
            }
        }
    }
}

TEST_F(PromoCodeManagerTest, APromotionalCodeQueuesOneCelebrationPerItemInOrder) {
    std::vector<std::string> announced;
    Connection used = PromoCodeManager::instance().promoCodeUsed.Subscribe(
        [&announced](PromoCodeManager*, const PromoCodeEventArgs& args) { announced.push_back(args.ToString()); });
    const int32_t keys = InventorySave::keys();

    Activate("gift");
    // Volt is named twice and is celebrated twice, since repeats are not merged. Coins of 0 queue
    // nothing, so the total is two characters, one board and one reward of keys.
    codes.Answer(Payload(R"("characterIds": ["volt", "volt"], "boardIds": ["starboard"], "keys": "5", "coins": "0")"),
                 std::nullopt);

    EXPECT_TRUE(errors.empty());
    std::vector<std::pair<Origin, Item>> queued;
    for (const auto& reward : InventorySave::pendingRewards())
        queued.emplace_back(reward->CelebrationRewardOrigin, reward->rewardType);
    EXPECT_EQ(queued.size(), 4u);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), std::pair{Origin::CharacterUnlock, Item::character}), 2);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), std::pair{Origin::BoardUnlock, Item::specialBoard}), 1);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), std::pair{Origin::PromoCode, Item::keys}), 1);
    for (const auto& reward : InventorySave::pendingRewards()) {
        if (reward->rewardType == Item::keys) {
            EXPECT_EQ(reward->amount, 5);
            // The keys carry a different source label from the unlocks, so the two kinds must be
            // checked apart.
            EXPECT_EQ(reward->varnokAnalyticsSourceMetaOrNull, std::optional<std::string>("NotSet"));
        } else {
            EXPECT_EQ(reward->varnokAnalyticsSourceMetaOrNull, std::optional<std::string>("PromoCode"));
        }
    }
    EXPECT_EQ(InventorySave::keys(), keys); // paid by the celebration
    // Unlocks take effect at once, with the celebration still pending, whereas the keys wait for
    // it.
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Id::volt));
    EXPECT_TRUE(Data::Managers::BoardManager::IsBoardOwned(BoardId::starboard));
    EXPECT_TRUE(RewardManager::canShowMultipleQueuedCelebrations);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Close", "Celebration"}));
    // The restored counts belong to restoration codes and stay at 0 here.
    EXPECT_EQ(PromoCodeManager::instance().restoredNumberOfCharacters, 0);
    // The event names the payload's id, not the typed code "gift", and its counts follow the
    // payload, with the repeated character included.
    EXPECT_EQ(announced, std::vector<std::string>{"[PromoCodeEventArgs: l-code=id-1 2-numCharacters=2 "
                                                  "3-numBoards=1 4-numKeys=5 5-numCoins=0"});
    EXPECT_EQ(codes.confirmedCodes, std::vector<std::string>{"gift"});
}

TEST_F(PromoCodeManagerTest, ATestCodeOutsideLiveBuildsIsRedeemed) {
    // The gate for test codes closes in live builds alone, so a QA build redeems the code and its
    // coins become one queued reward.
    Globals::BUILD_PURPOSE = Globals::BuildPurpose::QA;
    Activate("qa");
    codes.Answer(Payload(R"("testCode": true, "coins": "7")"), std::nullopt);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
}

TEST_F(PromoCodeManagerTest, AFailedConfirmationOnlyChangesTheAnalyticsResult) {
    // The grant is already saved when the confirmation fails, so the code stays used and the
    // player sees no error. Only the Result parameter tells the difference.
    codes.confirmSucceeds = false;
    Activate("gift");
    codes.Answer(Payload(R"("coins": "7")"), std::nullopt);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(UserSave::promoCodes(), std::vector<std::string>{"gift"});
    EXPECT_EQ(analytics.events.back().parameters.at("Result"), "NotConfirmed");
}

TEST_F(PromoCodeManagerTest, AnIdNumberNamesTheMemberWithThatValue) {
    Activate("numbers");
    // Ids may be given as digits: 3 stands for volt and 6 for the starboard. The number must
    // belong to an existing member, as the refused 999 in the failure cases shows.
    codes.Answer(Payload(R"("restoration": true, "characterIds": ["3"], "boardIds": ["6"])"), std::nullopt);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Id::volt));
    EXPECT_TRUE(Data::Managers::BoardManager::IsBoardOwned(BoardId::starboard));
    EXPECT_EQ(PromoCodeManager::instance().restoredNumberOfBoards, 1);
}

} // namespace
