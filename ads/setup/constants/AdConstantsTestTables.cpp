/*
 * Fills the testers' placement maps, once per constructed table. A slot is either named by its own
 * ID or given the placement ID from the build configuration; in the second case it stays out of
 * the map when nothing usable is configured.
 */
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/constants/AdConstantsAndroid.h"
#include "ads/setup/constants/AdConstantsIOS.h"
#include "ads/setup/constants/AdConstantsKindle.h"

namespace AdHandling::AdConstants::Internal {

namespace {

const AdCacheSlotInfo* Pool1() {
    return AdCacheSlots::POOL1_VIDEOS();
}
const AdCacheSlotInfo* Pool2() {
    return AdCacheSlots::POOL2_VIDEOS();
}
const AdCacheSlotInfo* Home() {
    return AdCacheSlots::POOL1_INTERSTITIALS();
}

} // namespace

// InMobi is mixed here: its video pools carry slot IDs, while the interstitial slot needs a
// configured ID.
AdConstantsAndroid_TEST::AdConstantsAndroid_TEST() : ConfiguredTestAdConstants("android_test") {
    for (CacheIDs* map : {&_adColony, &_tapJoy, &_chartboost, &_inmobi, &_vungle, &_supersonic, &_mobVista})
        NameBySlotId(*map, {Pool1(), Pool2()});
    NameBySlotId(_chartboost, {Home()});
    NameBySlotId(_supersonic, {Home()});
    Configured(_inmobi, "InmobiCacheIDs", {Home()});
    Configured(_facebook, "FacebookCacheIDs", {Home()});
}

// Each map name passed to Configured is part of the configuration key, so it must match the
// spelling in kPlacements.
AdConstantsIOS_TEST::AdConstantsIOS_TEST() : ConfiguredTestAdConstants("ios_test") {
    Configured(_adColony, "AdColonyCacheIDs", {Pool1(), Pool2()});
    NameBySlotId(_tapJoy, {Pool1(), Pool2()});
    NameBySlotId(_vungle, {Pool1(), Pool2()});
    NameBySlotId(_chartboost, {Pool1(), Pool2(), Home()});
    NameBySlotId(_supersonic, {Pool1(), Pool2(), Home()});
    Configured(_inmobi, "InmobiCacheIDs", {Pool1(), Pool2(), Home()});
    Configured(_mobVista, "MobVistaCacheIDs", {Pool1(), Pool2()});
}

// The other maps stay empty.
AdConstantsKindle_TEST::AdConstantsKindle_TEST() : ConfiguredTestAdConstants("kindle_test") {
    NameBySlotId(_chartboost, {Pool1(), Pool2(), Home()});
}

} // namespace AdHandling::AdConstants::Internal
