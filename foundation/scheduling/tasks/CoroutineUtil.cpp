#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"

#include <stdexcept>

namespace Tessal::Common::Utility {

NewBehaviour& CoroutineUtil::EnsureRunner() {
    if (!engine::IsAlive(_coroutineRunner.get()) || !engine::IsAlive(_coroutineRunner->gameObject())) {
        engine::GameObject* go = engine::GameObject::Create("CoroutineRunner");
        _coroutineRunner = engine::Ref<NewBehaviour>(go->AddComponent<NewBehaviour>());
        engine::DontDestroyOnLoad(go);
    }
    return *_coroutineRunner;
}

engine::RoutineHandle CoroutineUtil::StartCoroutine(engine::Routine coroutine) {
    if (!engine::Application::isPlaying())
        throw std::runtime_error("CoroutineUtil.StartCoroutine must be in play mode (or objects will leak)");
    return EnsureRunner().StartCoroutine(std::move(coroutine));
}

void CoroutineUtil::StopCoroutine(engine::RoutineHandle handle) {
    NewBehaviour* runner = _coroutineRunner.get();
    if (!runner || !handle) return;
    runner->StopCoroutine(handle);
}

engine::RoutineHandle CoroutineUtil::WaitForAll(std::vector<engine::YieldInstruction> list, engine::Behaviour* proxy) {
    if (engine::IsAlive(proxy) && engine::IsAlive(proxy->gameObject()))
        return proxy->StartCoroutine(WaitForAllCoroutine(std::move(list)));
    return StartCoroutine(WaitForAllCoroutine(std::move(list)));
}

engine::RoutineHandle CoroutineUtil::WaitForAll(std::vector<engine::YieldInstruction> list) {
    return StartCoroutine(WaitForAllCoroutine(std::move(list)));
}

engine::Routine CoroutineUtil::WaitForAllCoroutine(std::vector<engine::YieldInstruction> list) {
    for (engine::YieldInstruction& wait : list)
        co_yield std::move(wait);
}

engine::Routine CoroutineUtil::WaitForRealSeconds(float timeToWait) {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    while (engine::Time::realtimeSinceStartupAsDouble() < start + timeToWait)
        co_yield {};
}

engine::Routine CoroutineUtil::ExecuteActionNextFrame(std::function<void()> action) {
    co_yield engine::WaitForEndOfFrame{};
    if (action) action();
}

} // namespace Tessal::Common::Utility
