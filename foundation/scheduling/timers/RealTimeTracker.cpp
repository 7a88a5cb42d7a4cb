/*
 * Samples the real clock in Update of a tracker object made on demand; the static getters return
 * the stored sample, so reads between two updates agree.
 */
#include "foundation/scheduling/timers/RealTimeTracker.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

float RealTimeTracker::time() {
    return Instance()->mRealTime;
}

float RealTimeTracker::deltaTime() {
    return Instance()->mRealDelta;
}

RealTimeTracker* RealTimeTracker::Instance() {
    if (!mInst) {
        engine::GameObject* go = engine::GameObject::Create("_RealTimeTracker");
        engine::DontDestroyOnLoad(go);
        HierarchyUtility::ReparentByHierarchyPathType(go->transform(), HierarchyPathType::Dynamic, false);
        go->transform()->SetAsLastSibling();
        RealTimeTracker* tracker = go->AddComponent<RealTimeTracker>();
        mInst = tracker;
        // Without this the first Update would measure from 0, and a tracker made 30 s after
        // start-up would begin with a delta of 1 s.
        tracker->mRealTime = engine::Time::realtimeSinceStartup();
        HierarchyUtility::ReparentByHierarchyPathType(go->transform(), HierarchyPathType::DynamicManagers, false);
    }
    return mInst.get();
}

void RealTimeTracker::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    // The time below is stored unclamped, so the excess is dropped, not carried over: after a 5 s
    // stall this frame reports 1 s and the next its own length.
    mRealDelta = engine::Mathf::Clamp(now - mRealTime, 0.0f, 1.0f);
    mRealTime = now;
}
