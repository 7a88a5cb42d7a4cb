/*
 * Gives the run's effects the runner's head joint by asking the character rendering for its model
 * on each call, so a model changed between calls is followed.
 */
#include "app/HeadlessEffects.h"

#include "game/hooks/RunnerHead.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/CharacterRendering.h"

namespace headless {

namespace {

class PresentationHead final : public IRunnerHead {
public:
    engine::Transform* HeadJoint() override {
        auto* rendering = VARNOK::Orvane::Characters::CharacterRendering::Instance();
        // Without a rendering or a model the joint is null.
        CharacterModel* model = rendering ? rendering->GetCharacterModel() : nullptr;
        return model ? model->HeadJoint() : nullptr;
    }
};

} // namespace

void InstallRunnerHead() {
    // Static, so the address handed over stays valid after the return.
    static PresentationHead head;
    RunnerHead::Install(&head);
}

} // namespace headless
