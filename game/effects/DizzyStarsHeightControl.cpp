#include "game/effects/DizzyStarsHeightControl.h"

#include "game/character/Character.h"
#include "game/hooks/RunnerHead.h"
#include "game/run/Game.h"

using VARNOK::Orvane::Game;

void DizzyStarsHeightControl::SetHeightOffset(float value) {
    m_heightOffset = value;
    if (m_followed.headTransform) return;
    engine::Vector3 local = transform()->localPosition();
    local.y = value;
    transform()->SetLocalPosition(local);
}

void DizzyStarsHeightControl::Start() {
    Game* game = Game::Instance();
    if (!game) return;
    if (Character* character = game->Character())
        m_followed.characterTransform = engine::Ref<engine::Transform>(character->transform());
    TakeHeadJoint();
}

void DizzyStarsHeightControl::TakeHeadJoint() {
    IRunnerHead* head = RunnerHead::instance();
    m_followed.headTransform = engine::Ref<engine::Transform>(head ? head->HeadJoint() : nullptr);
}

// The head is asked for each frame rather than on the model's rebuild: a
// subscription from a pooled effect's first start would take from the heap mid-run.
void DizzyStarsHeightControl::LateUpdate() {
    TakeHeadJoint();
    const engine::Transform* head = m_followed.headTransform.get();
    const engine::Transform* character = m_followed.characterTransform.get();
    if (!head || !character) return;
    const engine::Vector3 headPosition = head->position();
    transform()->SetPosition({character->position().x, headPosition.y + m_heightOffset, headPosition.z});
}
