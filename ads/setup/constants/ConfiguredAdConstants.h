#pragma once
#include "ads/setup/AdCacheSlotInfo.h"
#include "ads/setup/constants/IAdConstants.h"
#include "foundation/random/containers/OrderedMap.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The tables of ad network constants take their values from the build
// configuration (BuildConfiguration::adNetworkConstants), never from source: one
// text of "table.Property=value" entries separated by ';', where table is one of
// android, android_restricted, android_test, kindle, kindle_restricted,
// kindle_test, ios, ios_restricted, ios_test, editor, editor_restricted, and the
// test tables' network-issued placement ids are "table.MapName.slot_id=value".
// Which table uses which value is fixed here; a value for a network the table
// does not use, a value not of the network's form, or an entry no table has is
// reported once per configuration (by its key, never its value) and not used.
namespace AdHandling::AdConstants::Internal {

using Tessal::Common::Ads::AdCacheSlotInfo;

class ConfiguredAdConstants : public IAdConstants {
public:
    bool isRestricted() const override { return _isRestricted; }
    std::string AdColonyAppId() const override { return _values[0]; }
    std::string TapJoyAppId() const override { return _values[1]; }
    std::string TapJoyAppKey() const override { return _values[2]; }
    std::string ChartboostAppId() const override { return _values[3]; }
    std::string ChartboostAppSignature() const override { return _values[4]; }
    std::string InmobiAccountId() const override { return _values[5]; }
    std::string VungleAppId() const override { return _values[6]; }
    std::string SupersonicAppId() const override { return _values[7]; }
    std::string MobVistaAppId() const override { return _values[8]; }
    std::string MobVistaAppSdkKey() const override { return _values[9]; }
    std::string AdMobAppId() const override { return _values[10]; }

    // The configuration's name of the table ("android_test").
    const std::string& tableName() const { return _tableName; }

    // Every key a configuration may hold (tests write configurations from it).
    static std::vector<std::string> KnownKeysForTests();

protected:
    explicit ConfiguredAdConstants(std::string_view tableName);

    // A test placement id the network issued, as configured; empty when it is not.
    std::string ConfiguredPlacement(std::string_view mapName, const AdCacheSlotInfo* slot) const;

private:
    std::string _tableName;
    bool _isRestricted = false;
    std::array<std::string, 11> _values;
};

// The test tables' maps from cache slot to the network's test placement id. The
// placement ids in use come from the online settings; these are for the testers.
class ConfiguredTestAdConstants : public ConfiguredAdConstants {
public:
    using CacheIDs = OrderedMap<const AdCacheSlotInfo*, std::string>;

    virtual CacheIDs AdColonyCacheIDs() const { return _adColony; }
    virtual CacheIDs TapJoyCacheIDs() const { return _tapJoy; }
    virtual CacheIDs ChartboostCacheIDs() const { return _chartboost; }
    virtual CacheIDs InmobiCacheIDs() const { return _inmobi; }
    virtual CacheIDs VungleCacheIDs() const { return _vungle; }
    virtual CacheIDs SupersonicCacheIDs() const { return _supersonic; }
    virtual CacheIDs FacebookCacheIDs() const { return _facebook; }
    virtual CacheIDs MobVistaCacheIDs() const { return _mobVista; }

protected:
    using ConfiguredAdConstants::ConfiguredAdConstants;

    // The slots named by their own ids.
    static void NameBySlotId(CacheIDs& map, std::initializer_list<const AdCacheSlotInfo*> slots);
    // The slots' configured placement ids of the map, those configured.
    void Configured(CacheIDs& map, std::string_view mapName, std::initializer_list<const AdCacheSlotInfo*> slots) const;

    CacheIDs _adColony, _tapJoy, _chartboost, _inmobi, _vungle, _supersonic, _facebook, _mobVista;
};

} // namespace AdHandling::AdConstants::Internal
