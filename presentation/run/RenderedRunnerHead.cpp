/*
 * Walks from the rendering instance to its model and on to the head joint, answering null where a
 * link is absent.
 */
#include "presentation/run/RenderedRunnerHead.h"

#include "presentation/character/CharacterModel.h"
#include "presentation/run/CharacterRendering.h"

engine::Transform* RenderedRunnerHead::HeadJoint() {
    auto* rendering = VARNOK::Orvane::Characters::CharacterRendering::Instance();
    CharacterModel* model = rendering ? rendering->GetCharacterModel() : nullptr;
    return model ? model->HeadJoint() : nullptr;
}
