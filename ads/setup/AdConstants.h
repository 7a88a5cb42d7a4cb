#pragma once
#include "ads/setup/constants/IAdConstants.h"
#include "engine/loop/Application.h"
#include "engine/loop/Event.h"

#include <memory>
#include <string>

// The ad network constants of the running device: the one table that fits its
// platform family (Android, Kindle, iOS, any other platform), the testers' switch
// for test constants (a test table whatever the age restriction) and the player's
// age restriction. It chooses again on every change of the age restriction and
// then raises constantsChanged, so the ad system re-reads its providers'
// configuration. The values come from the build configuration and are never
// logged. One instance, made on first use. Main thread.
namespace AdHandling::AdConstants {

class AdConstants final : public Internal::IAdConstants {
public:
    enum class Family { Android, Kindle, IOS, Editor };

    static AdConstants& instance();
    // Raised after every choice of a table, also of the same table again. The first
    // is raised while the instance is made.
    static engine::Event<>& constantsChanged();

    bool isRestricted() const override { return _constants->isRestricted(); }
    std::string AdColonyAppId() const override { return _constants->AdColonyAppId(); }
    std::string TapJoyAppId() const override { return _constants->TapJoyAppId(); }
    std::string TapJoyAppKey() const override { return _constants->TapJoyAppKey(); }
    std::string ChartboostAppId() const override { return _constants->ChartboostAppId(); }
    std::string ChartboostAppSignature() const override { return _constants->ChartboostAppSignature(); }
    std::string InmobiAccountId() const override { return _constants->InmobiAccountId(); }
    std::string VungleAppId() const override { return _constants->VungleAppId(); }
    std::string SupersonicAppId() const override { return _constants->SupersonicAppId(); }
    std::string MobVistaAppId() const override { return _constants->MobVistaAppId(); }
    std::string MobVistaAppSdkKey() const override { return _constants->MobVistaAppSdkKey(); }
    std::string AdMobAppId() const override { return _constants->AdMobAppId(); }

    // The active table (the test tables also hold the testers' placement maps).
    const Internal::IAdConstants& constants() const { return *_constants; }

    // The outside analytics service's key of the device (by platform and the test
    // switch only, not the active table); the same key the housekeeping starts the
    // analytics session with.
    static std::string FlurryApiKey();

    // The choice itself: a Kindle is an Android device that is one.
    static Family FamilyFor(engine::RuntimePlatform platform, bool kindle);
    static std::unique_ptr<Internal::IAdConstants> TableFor(Family family, bool useTestConstants, bool restricted);

    // Forgets the instance and its subscription (tests); handlers of
    // constantsChanged stay.
    static void ResetForTests();

private:
    AdConstants();
    void SetPlatformDependentConstants();

    std::unique_ptr<Internal::IAdConstants> _constants;
    engine::Connection _onRestrictionChanged;
};

} // namespace AdHandling::AdConstants
