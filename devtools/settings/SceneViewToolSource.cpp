/*
 * Passes the run's scene-view requests on to the single SceneViewWindowManager; a request is
 * dropped when there is no manager to take it.
 */
#include "devtools/settings/SceneViewToolSource.h"

#include "devtools/settings/SceneViewWindowManager.h"

namespace DevTools {

// Prepare goes through Instantiate, where the other three use Instance.
void SceneViewToolSource::Prepare(::Character* character) {
    if (SceneViewWindowManager* tool = SceneViewWindowManager::Instantiate()) tool->SetCharacter(character);
}

void SceneViewToolSource::Disable() {
    if (SceneViewWindowManager* tool = SceneViewWindowManager::Instance()) tool->SetIsEnabled(false);
}

void SceneViewToolSource::ShowNextTargetType() {
    if (SceneViewWindowManager* tool = SceneViewWindowManager::Instance()) tool->ShowNextSceneViewCameraTargetType();
}

void SceneViewToolSource::ShowNextZoomType() {
    if (SceneViewWindowManager* tool = SceneViewWindowManager::Instance()) tool->ShowNextSceneViewZoomType();
}

} // namespace DevTools
