#pragma once
#include "ads/providers/SimulatedAdBridgeNatives.h"

#include <memory>

// The native sides of the network wrappers, simulated for the headless game and
// the tests as the JSON bridges' are: the Android bridge class and the iOS plug-in
// functions of each network, recording their calls and answering with the
// callbacks the network's bridge receives, as the script says. Main thread only.
namespace Tessal::Monetization::Simulated {

using AdBridgeCommon::Simulated::AdBridgeScript;

// Tapjoy: "com.tapjoy.TapjoyBridge.TapjoyBridge" and the "_tapjoyplugin_" functions.
void RegisterTapjoy(std::shared_ptr<AdBridgeScript> script);
// AdColony: "com.tessal.engineplugin.adcolony.AdColonyBridgeAndroid" and the
// "_adcolonyplugin_" functions; a malformed load is answered by an unreadable reward.
void RegisterAdColony(std::shared_ptr<AdBridgeScript> script);
// Chartboost: "com.tessal.engineplugin.chartboost.ChartboostBridgeAndroid" and the
// "_chartboostplugin_" functions; a malformed start answers in the wrong letter case.
void RegisterChartboost(std::shared_ptr<AdBridgeScript> script);
// Supersonic: "com.tessal.engineplugin.supersonic.SupersonicBridgeAndroid" and the
// "_supersonicplugin_" functions. A filled load reports the video available (the
// interstitial ready); a watched video is rewarded before its close.
void RegisterSupersonic(std::shared_ptr<AdBridgeScript> script);
// InMobi: "com.tessal.inmobi.InmobiBridgeAndroid" and the "_inmobiplugin_" functions,
// one table for both; a malformed load reports a cached ad without its placement.
void RegisterInmobi(std::shared_ptr<AdBridgeScript> script);
// MobVista: "com.mobvista.MobVistaBridge.MobVistaSdkInit" and "...MobVistaVideoAdsBridge",
// and the iOS plug-in's functions, one table for both; full-screen videos only. A
// malformed load sends the Android side's own load callback, which is no answer.
void RegisterMobVista(std::shared_ptr<AdBridgeScript> script);
// Facebook: "com.tessal.facebookadsbridge.FacebookAdsNativeBridge" and the
// "_facebookAdsBridge_" functions, one table for both with each platform's
// callback names; a malformed load is answered by an error message, no cache id.
void RegisterFacebook(std::shared_ptr<AdBridgeScript> script);

} // namespace Tessal::Monetization::Simulated
