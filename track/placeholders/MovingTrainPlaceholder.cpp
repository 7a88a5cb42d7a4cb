/*
 * Runs the base placement, then searches the placeholder's children for moving trains and hands
 * the first one the speed; a missing or an extra train is logged, but the instance is returned
 * either way.
 */
#include "track/placeholders/MovingTrainPlaceholder.h"

#include "foundation/logging/SDebug.h"
#include "foundation/utilities/containers/NestedScratch.h"
#include "foundation/utilities/text/GameObjectUtil.h"
#include "track/movers/MovingTrain.h"

using VARNOK::Common::Utilities::GameObjectUtil;

void MovingTrainPlaceholder::Awake() {
    Placeholder::Awake();
    NestedScratch<MovingTrain*> trains;
    trains->reserve(4);
}

engine::Transform* MovingTrainPlaceholder::InitializeSpawnedInstance(engine::Transform* instance,
                                                                     const std::string& newName) {
    Placeholder::InitializeSpawnedInstance(instance, newName);
    // The thread's list: placeholders fill while the run goes on.
    NestedScratch<MovingTrain*> trains;
    // The search starts at the placeholder, so it finds the train only because the base call above
    // has already parented the instance here. Inactive objects are included, since SpawnInstance
    // switches the instance on only afterwards.
    gameObject()->GetComponentsInChildren(*trains, true);
    if (trains->empty()) {
        SDebug::LogError("Utils could not find moving train in children of " + GameObjectUtil::GetLongName(this), this);
        return instance;
    }
    trains->front()->SetSpeed(_speed);
    if (trains->size() > 1)
        SDebug::LogError("Moving train placeholder loaded multiple MovingTrain chidren - " +
                             GameObjectUtil::GetLongName(this),
                         this);
    return instance;
}
