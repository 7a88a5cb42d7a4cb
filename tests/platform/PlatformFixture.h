#pragma once
#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/SystemInfo.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/flurry/FlurryAnalytics.h"
#include "platform/notifications/Notifications.h"
#include "platform/notifications/RemoteNotificationControl.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A Java class of the phone as a test scripts it: each listed method of its objects
// (and each listed static method) answers the value set for it, Java null when none,
// and every call is recorded in order.
class FakeJavaClass {
public:
    FakeJavaClass(std::string className, std::vector<std::string> methods, std::vector<std::string> statics = {})
        : m_className(std::move(className)), m_methods(std::move(methods)), m_statics(std::move(statics)) {}

    void Register() {
        engine::NativeClassHandler handler;
        handler.SetConstructor([this](const engine::NativeArgs& args) {
            constructed.push_back(args);
            engine::NativeObjectHandler object;
            for (const std::string& method : m_methods)
                object.Method(method, [this, method](const engine::NativeArgs& a) { return Answer(method, a); });
            return object;
        });
        for (const std::string& method : m_statics)
            handler.Static(method, [this, method](const engine::NativeArgs& a) { return Answer(method, a); });
        engine::NativeBridge::RegisterClass(m_className, std::move(handler));
    }

    std::vector<engine::NativeArgs> CallsOf(const std::string& method) const {
        std::vector<engine::NativeArgs> found;
        for (const auto& [name, args] : calls)
            if (name == method) found.push_back(args);
        return found;
    }
    std::vector<std::string> MethodsCalled() const {
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.first);
        return names;
    }

    std::map<std::string, engine::NativeValue> answers;
    std::vector<std::pair<std::string, engine::NativeArgs>> calls;
    std::vector<engine::NativeArgs> constructed;

private:
    engine::NativeValue Answer(const std::string& method, const engine::NativeArgs& args) {
        calls.emplace_back(method, args);
        auto answer = answers.find(method);
        return answer == answers.end() ? engine::NativeValue() : answer->second;
    }

    std::string m_className;
    std::vector<std::string> m_methods;
    std::vector<std::string> m_statics;
};

// A fresh platform per test: the engine on a manual clock, an Android phone with
// no native classes, the default screen and hardware, no device profile, no
// notifications or analytics bridge, resources and user data in folders of their
// own with an empty save, and the debug switches as in a release build.
class PlatformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetPlatform();
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resources.path().string());
        engine::Application::SetPersistentDataPath(userData.path().string());
        engine::PlayerPrefs::SetStorageFolder(userData.path().string());
        engine::PlayerPrefs::DeleteAll();
        m_debug = Globals::DEBUG;
        m_notificationsEnabled = Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED;
        Globals::DEBUG = false;
        Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = false;
        Globals::DEBUG_DISABLE_NOTIFICATION_REQUEST = false;
        SaveManager::ResetForTests();
        SaveManager::Init();
    }
    void TearDown() override {
        ResetPlatform();
        SaveManager::ResetForTests();
        Globals::DEBUG = m_debug;
        Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = m_notificationsEnabled;
        Globals::DEBUG_DISABLE_NOTIFICATION_REQUEST = false;
        engine::PlayerPrefs::SetStorageFolder("");
        engine::Resources::SetRoot(m_previousRoot);
        EngineTest::TearDown();
    }

    // The device utility's Java plugin, answering as a phone that is no tablet.
    void RegisterDeviceUtilityPlugin() {
        deviceUtility.Register();
        deviceUtility.answers["isTablet"] = false;
    }
    void WriteGpuTable(const std::string& text) { resources.Write("Tessal/Performance/AndroidGPUScores.txt", text); }

    TempFolder resources;
    TempFolder userData;
    FakeJavaClass deviceUtility{"com.tessal.engineplugin.deviceutility.DeviceUtilityBridgeAndroid",
                                {"set_debugLogEnabled", "isTablet"}};

private:
    static void ResetPlatform() {
        using namespace Tessal::Common;
        Plugins::Notifications::Notifications::ResetForTests();
        RemoteNotificationControl::ResetForTests();
        FlurryAnalytics::FlurryAnalytics::ResetForTests();
        DeviceInfo::ResetForTests();
        Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
        engine::Screen::ResetForTests();
        engine::SystemInfo::ResetForTests();
        engine::Shader::ResetForTests();
        engine::QualitySettings::ResetForTests();
    }

    std::string m_previousRoot;
    bool m_debug = false;
    bool m_notificationsEnabled = false;
};
