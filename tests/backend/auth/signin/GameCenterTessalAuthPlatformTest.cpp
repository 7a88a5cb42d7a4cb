/*
 * Runs the updates of the Game Center auth platform against a fake native layer and checks what
 * value() and signature() hold afterwards. An update waits for the first authentication, at most
 * 10 s, and then for an identity signature, at most 20 s. Before the first update both accessors
 * throw; after it they give a value or nothing. The platform keeps its state from one update to
 * the next, which the tests that update twice depend on.
 */
#include "backend/auth/GameCenterTessalAuthPlatform.h"

#include "backend/auth/signin/GameCenterFixture.h"
#include "engine/loop/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Backend::Authentication::GameCenterTessalAuthPlatform;

class GameCenterTessalAuthPlatformTest : public GameCenterTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so that it already holds for whatever the base starts.
        native->needsLoginView = false;
        GameCenterTest::SetUp();
    }
    // Frames until the update ends; how many it took.
    int Update() {
        engine::RoutineHandle handle = platform->UpdateAsync();
        int frames = 0;
        // The cap of 5000 frames is about 83 s, well above the 30 s that both waits can take
        // together, so a hang fails the check below instead of blocking the run. An update that
        // ends inside the call itself counts as 0 frames.
        while (engine::Routines::IsRunning(handle) && frames < 5000) {
            Frame();
            ++frames;
        }
        EXPECT_FALSE(engine::Routines::IsRunning(handle));
        return frames;
    }
    std::shared_ptr<GameCenterTessalAuthPlatform> platform = std::make_shared<GameCenterTessalAuthPlatform>();
};

TEST_F(GameCenterTessalAuthPlatformTest, NotReadyBeforeTheFirstUpdate) {
    EXPECT_EQ(platform->name(), "GameCenter");
    EXPECT_THROW(platform->value(), std::logic_error);
    // EXPECT_THROW checks only the type, so the message needs a try block; ADD_FAILURE is reached
    // only if nothing is thrown.
    try {
        platform->signature();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not ready.");
    }
}

TEST_F(GameCenterTessalAuthPlatformTest, TheSignatureStaysForOneAccountWhileTheFieldsAreFresh) {
    native->answerRequests = true;
    Update();
    const auto first = platform->value();
    const auto signature = platform->signature();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("playerId"), "G:headless-1");
    EXPECT_EQ(first->at("publicKeyUrl"), "https://gamecenter.invalid/public-key.cer");
    EXPECT_EQ(first->at("timestamp"), "1700000000001");
    EXPECT_EQ(first->size(), 5u);
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->size(), 44u);
    EXPECT_EQ(*signature, GameCenterTessalAuthPlatform::SignatureOf("G:headless-1"));

    Update();
    // The signature depends on the player id alone, so it survives the second update, while salt
    // and timestamp come from the new native answer.
    EXPECT_EQ(platform->signature(), signature);
    EXPECT_NE(platform->value()->at("salt"), first->at("salt"));
    EXPECT_NE(platform->value()->at("timestamp"), first->at("timestamp"));
}

TEST_F(GameCenterTessalAuthPlatformTest, SignaturesAreFortyFourCharactersWhateverTheIdLength) {
    // Ids of 0, 3 and 300 characters all give 44, so the length of a signature tells nothing about
    // the id.
    for (const std::string& id : std::vector<std::string>{"", "G:1", std::string(300, 'x')}) {
        SCOPED_TRACE(id.size());
        EXPECT_EQ(GameCenterTessalAuthPlatform::SignatureOf(id).size(), 44u);
    }
    EXPECT_EQ(GameCenterTessalAuthPlatform::SignatureOf(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
}

TEST_F(GameCenterTessalAuthPlatformTest, AFailedOrIncompleteSignatureLeavesNoValue) {
    struct Case {
        const char* name;
        std::string reply; // after the context member
        std::string logged;
    };
    // The first reply names an error itself. The second names none but lacks the salt, and a reply
    // with a missing field counts as a failure too.
    const Case cases[] = {
        {"error", R"(,"error":"boom"})", "Failed to get GameCenter identity verification signature: boom"},
        {"no salt", R"(,"publicKeyUrl":"u","signature":"AAAA","timestamp":5})",
         "Failed to get GameCenter identity verification signature: Invalid data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        engine::RoutineHandle handle = platform->UpdateAsync();
        // This frame comes before the reply so that the request has gone out and its ticket can be
        // read from the newest call.
        Frame();
        Reply("OnGameCenterGenerateIdentityVerificationSignatureComplete",
              "{\"context\":" + T(native->calls.back().ticket) + c.reply);
        Frame();
        EXPECT_FALSE(engine::Routines::IsRunning(handle));
        EXPECT_EQ(platform->value(), std::nullopt);
        EXPECT_EQ(platform->signature(), std::nullopt);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "[GameCenterTessalAuthPlatform] " + c.logged));
    }
}

// A native layer that never answers no longer holds the account service's login.
TEST_F(GameCenterTessalAuthPlatformTest, ASilentSignatureEndsTheUpdateAfterItsTimeout) {
    // answerRequests is not set here, so the signature request stays open until its limit: 20 s
    // are 1200 frames, with three more allowed for the steps around the wait.
    const int frames = Update();
    EXPECT_GE(frames, 60 * 20);
    EXPECT_LE(frames, 60 * 20 + 3);
    EXPECT_EQ(platform->value(), std::nullopt);
    EXPECT_TRUE(log->Contains("Timed out after 20 s"));
    EXPECT_EQ(Depository::CountForTests(), 0u);
}

TEST_F(GameCenterTessalAuthPlatformTest, ANeverEndingFirstAuthenticationEndsTheUpdate) {
    GameCenterPlugin::ResetForTests();
    // Has to change between the reset and Init, so that the authentication started afresh gets no
    // answer.
    native->answerAuthentication = false;
    GameCenterPlugin::Init();
    const int frames = Update();
    // Only the 10 s wait is spent, 600 to 603 frames; the update does not go on to the 20 s wait
    // for a signature.
    EXPECT_GE(frames, 60 * 10);
    EXPECT_LE(frames, 60 * 10 + 3);
    EXPECT_EQ(platform->value(), std::nullopt);
}

TEST_F(GameCenterTessalAuthPlatformTest, OffIOSTheUpdateEndsAtOnceWithNoValue) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    EXPECT_EQ(Update(), 0);
    // An update that could do nothing still makes the platform ready: the accessors now give no
    // value instead of throwing.
    EXPECT_EQ(platform->value(), std::nullopt);
    EXPECT_EQ(platform->signature(), std::nullopt);
}

TEST_F(GameCenterTessalAuthPlatformTest, WithoutASignedInPlayerTheEarlierValueStays) {
    native->answerRequests = true;
    Update();
    const auto before = platform->value();
    ASSERT_TRUE(before);
    native->authenticated = false;
    Update();
    // Unlike a failed signature, which clears the value, an update with no player signed in leaves
    // it as it was.
    EXPECT_EQ(platform->value(), before);
}

} // namespace
