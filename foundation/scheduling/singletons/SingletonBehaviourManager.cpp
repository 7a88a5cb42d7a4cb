#include "foundation/scheduling/singletons/SingletonBehaviourManager.h"

#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <stdexcept>

namespace VARNOK::Components::Utilities {

std::unique_ptr<SingletonBehaviourManager> SingletonBehaviourManager::_instance;

namespace {

using Base = SingletonBehaviour<void>;

bool IsLive(const Base* singleton) {
    return Base::IsLive(singleton);
}

} // namespace

SingletonBehaviourManager& SingletonBehaviourManager::Instance() {
    if (!_instance) _instance.reset(new SingletonBehaviourManager());
    return *_instance;
}

bool SingletonBehaviourManager::IsInstantiated() {
    return _instance != nullptr;
}

void SingletonBehaviourManager::CheckInstance() {
    Instance().RemoveAnyNullOrMissing();
}

void SingletonBehaviourManager::RegisterSingleton(Base* singleton) {
    if (!IsLive(singleton)) throw std::runtime_error("RegisterSingleton(" + ToString() + ") This cannot be null.");
    RemoveAnyNullOrMissing();
    Singletons.emplace_back(singleton);
}

void SingletonBehaviourManager::UnregisterSingleton(const Base* singleton) {
    if (!singleton) return;
    for (auto it = Singletons.begin(); it != Singletons.end(); ++it) {
        const Base* entry = it->get();
        // A component being destroyed is no longer live, so identity counts first.
        if (entry == singleton || (entry && entry->Equals(singleton))) {
            Singletons.erase(it);
            return;
        }
    }
}

void SingletonBehaviourManager::UnregisterAndDestroySingleton(Base* singleton) {
    if (Base::LogLevel() >= 1)
        Base::LogFormat(1, "UnregisterAndDestroySingleton() Destroy {0}", singleton ? singleton->ToString() : "");
    UnregisterSingleton(singleton);
    if (!singleton) return;
    DestroySingleton(singleton);
    for (const Entry& entry : Singletons) {
        if (entry.get() == singleton) {
            Base::LogWarningFormat("\tUnregisterAndDestroySingleton() Destroyed, yet now isFound={0}. Why?",
                                   singleton->IsSavedInHierarchy());
            break;
        }
    }
}

void SingletonBehaviourManager::DestroySingleton(Base* singletonToDestroy) {
    if (!engine::Application::isPlaying() || !singletonToDestroy) return;
    if (Base::LogLevel() >= 1)
        Base::LogFormat(1, "About To... Destroy({0}.gameObject);", singletonToDestroy->ToString());
    singletonToDestroy->m_life.isDestroyed = true;
    engine::Destroy(singletonToDestroy->gameObject());
}

Base* SingletonBehaviourManager::FindSingleton(const engine::GameObject* gameObject) {
    RemoveAnyNullOrMissing();
    for (auto it = Singletons.rbegin(); it != Singletons.rend(); ++it)
        if (it->get()->gameObject() == gameObject) return it->get();
    return nullptr;
}

Base* SingletonBehaviourManager::FindSingletonOfExactType(const std::type_info& type) {
    RemoveAnyNullOrMissing();
    for (auto it = Singletons.rbegin(); it != Singletons.rend(); ++it) {
        Base* singleton = it->get();
        if (singleton && typeid(*singleton) == type) return singleton;
    }
    return nullptr;
}

int32_t SingletonBehaviourManager::CountMatching(const std::function<bool(Base*)>& match) const {
    int32_t count = 0;
    for (const Entry& entry : Singletons)
        if (Base* s = entry.get(); s && match(s)) ++count;
    return count;
}

bool SingletonBehaviourManager::IsSingletonUniqueByType(const Base* singleton) const {
    for (const Entry& entry : Singletons) {
        const Base* other = entry.get();
        if (other && other != singleton && typeid(*other) == typeid(*singleton)) return false;
    }
    return true;
}

void SingletonBehaviourManager::RemoveAnyNullOrMissing() {
    for (size_t i = Singletons.size(); i-- > 0;) {
        if (IsLive(Singletons[i].get())) continue;
        Base::LogWarningFormat("Singletons.Remove at {0} because its null", static_cast<int32_t>(i));
        Singletons.erase(Singletons.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SingletonBehaviourManager::LogSingletons() {
    Base::LogFormat(0, "LogSingletons() Count:{0}", GetSingletonCount());
    for (const Entry& entry : Singletons)
        Base::LogFormat(0, "\t{0}", entry.get() ? entry->ToString() : std::string());
}

} // namespace VARNOK::Components::Utilities
