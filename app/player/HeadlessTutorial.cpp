/*
 * Watches a tutorial run and turns the arrow on screen into one swipe request per showing.
 * RunStarted comes first, since it clears the state and decides whether the run is watched; Look
 * then notes the message, the end and the arrow, and Take closes the watch and hands over the
 * record. Checkpoint returns come in by event and not through Look.
 */
#include "app/player/HeadlessTutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "storage/save/facades/OnboardingSave.h"
#include "ui/ingame/hud/UIMessageHelper.h"

#include <cmath>
#include <cstdio>

namespace {

using Gesture = RunGesture;
using VARNOK::Orvane::Game;

// Where the game scene keeps the arrow: in front of the run's camera.
constexpr const char* kArrowPath = "Main Camera/arrow";
// More than the tutorial shows: its arrows and messages, and its longest message.
constexpr size_t kRecordRoom = 32;
constexpr size_t kMessageRoom = 160;

} // namespace

// The longer axis decides: (-0.9, 0.2) gives Left and (0.1, 0.8) gives Up. Equal lengths fall to
// the vertical axis, so (0, 0) gives Up.
Gesture HeadlessTutorial::SwipeFor(float x, float y) {
    if (std::fabs(x) > std::fabs(y)) return x < 0 ? Gesture::Left : Gesture::Right;
    return y < 0 ? Gesture::Down : Gesture::Up;
}

const char* HeadlessTutorial::Name(Gesture gesture) {
    switch (gesture) {
    case Gesture::Up:
        return "up";
    case Gesture::Down:
        return "down";
    case Gesture::Left:
        return "left";
    case Gesture::Right:
        return "right";
    default:
        return "?";
    }
}

void HeadlessTutorial::RunStarted() {
    const Game* game = Game::Instance();
    // Decided once here, because the game leaves the tutorial track during the run and NoteEnd
    // relies on seeing that change.
    m_watching = game && game->IsRunningOnTutorialTrack();
    m_record = Record{};
    m_arrowUp = false;
    m_shown.reset();
    m_lastMessage.clear();
    if (!m_watching) return;
    // Room for the tutorial's arrows and messages, made before its first steady frame.
    m_record.arrows.reserve(kRecordRoom);
    m_record.messages.reserve(kRecordRoom);
    m_lastMessage.reserve(kMessageRoom);
    std::printf("runner: tutorial run\n");
    if (Character* runner = Character::Instance())
        m_returned = runner->OnTutorialMoveBackToCheckPoint.Subscribe([this](float) {
            if (!m_watching) return;
            ++m_record.checkpointReturns;
            std::printf("runner: tutorial: back to the checkpoint\n");
        });
}

std::optional<Gesture> HeadlessTutorial::Look() {
    if (!m_watching) return std::nullopt;
    NoteMessage();
    NoteEnd();
    // Looked up by path only while the reference is empty, then reused on later frames.
    if (!m_arrow) m_arrow = engine::ui::Query::FindByPath(kArrowPath);
    const engine::GameObject* arrow = m_arrow.get();
    if (!arrow || !engine::ui::Query::IsActive(*arrow)) {
        // Forgetting the showing here makes an arrow that returns in the same direction count as a
        // new one.
        m_arrowUp = false;
        return std::nullopt;
    }
    // The way it points as the screen shows it: its up seen from the camera.
    const engine::Transform* camera = arrow->transform()->parent();
    const engine::Vector3 up = arrow->transform()->up();
    const engine::Vector3 seen = camera ? camera->InverseTransformDirection(up) : up;
    const Gesture swipe = SwipeFor(seen.x, seen.y);
    // An arrow that stays up pointing left is asked for once; if it turns up without hiding first,
    // that is a new request.
    if (m_arrowUp && m_shown == swipe) return std::nullopt;
    m_arrowUp = true;
    m_shown = swipe;
    m_record.arrows.emplace_back(Name(swipe));
    std::printf("runner: tutorial arrow %s\n", Name(swipe));
    return swipe;
}

void HeadlessTutorial::Answered(bool answered) {
    if (answered) ++m_record.answered;
}

void HeadlessTutorial::NoteMessage() {
    const UIMessageHelper* helper = UIMessageHelper::instance();
    const engine::ui::Label* label = helper ? helper->label() : nullptr;
    if (!label || !engine::ui::Query::IsActive(*label->gameObject()) || label->text().empty()) {
        // Cleared while nothing shows, so the same text shown again later is recorded a second
        // time.
        m_lastMessage.clear();
        return;
    }
    if (label->text() == m_lastMessage) return;
    m_lastMessage = label->text();
    m_record.messages.push_back(m_lastMessage);
    std::printf("runner: tutorial message \"%s\"\n", m_lastMessage.c_str());
}

void HeadlessTutorial::NoteEnd() {
    const Game* game = Game::Instance();
    // The completed flag comes first, so the end is noted and printed once although both Look and
    // Take call this.
    if (m_record.completed || !game || game->IsRunningOnTutorialTrack() || !OnboardingSave::isTutorialCompleted())
        return;
    m_record.completed = true;
    std::printf("runner: tutorial completed: %zu arrows, %d answered, %d returns to a checkpoint\n",
                m_record.arrows.size(), m_record.answered, m_record.checkpointReturns);
}

std::optional<HeadlessTutorial::Record> HeadlessTutorial::Take() {
    if (!m_watching) return std::nullopt;
    // Checked once more, as the run may have left the track after the last Look.
    NoteEnd();
    m_watching = false;
    m_returned.Disconnect();
    return std::move(m_record);
}
