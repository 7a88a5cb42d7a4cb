/*
 * Puts the plugin in its iOS state before a test: bridge, ticket store and plugin are reset, a
 * simulated player that holds back its answers is registered, and Init runs. A test then starts an
 * operation, keeps the ticket it returns and passes the native answer to Reply, which sends it
 * over the bridge and runs a frame, so the handler has been called by the time Reply returns.
 */
#pragma once
#include "backend/auth/signin/GameCenterPlugin.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>

// iOS with the bridge over a simulated native layer that records its calls and leaves the
// answers to the test.
class GameCenterTest : public EngineTest {
protected:
    using GameCenterPlugin = Tessal::Common::Plugins::SignIn::GameCenterPlugin;
    using Depository = Tessal::Common::Utility::Depository;
    using Error = GameCenterPlugin::Error;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        engine::NativeBridge::ResetForTests();
        Depository::ResetForTests();
        GameCenterPlugin::ResetForTests();
        native->answerRequests = false;
        GameCenterPlugin::RegisterSimulatedNative(native);
        // Without a subscriber an authentication message only marks the first authentication
        // complete and leaves hasLoginView false, so an empty listener is in place before Init.
        heard = GameCenterPlugin::authenticationEvent().Subscribe([](bool, int32_t, const Error&) {});
        GameCenterPlugin::Init();
        Frame();
    }
    void TearDown() override {
        heard = {};
        GameCenterPlugin::ResetForTests();
        Depository::ResetForTests();
        engine::NativeBridge::ResetForTests();
        // The flavour is static and outlives the fixture; the off-iOS tests need it put back.
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        EngineTest::TearDown();
    }
    void Reply(const std::string& method, const std::string& text) {
        engine::NativeBridge::SendMessage(GameCenterPlugin::bridgeName(), method, text);
        Frame();
    }
    static std::string T(int32_t ticket) { return std::to_string(ticket); }

    std::shared_ptr<GameCenterPlugin::SimulatedPlayer> native = std::make_shared<GameCenterPlugin::SimulatedPlayer>();
    engine::Connection heard;
    engine::ScopedLogCapture log;
};
