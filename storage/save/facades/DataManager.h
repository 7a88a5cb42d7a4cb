#pragma once
#include <boost/core/type_name.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Event.h"
#include "storage/save/SaveManager.h"
#include "storage/save/files/SaveGame.h"

namespace detail {
// Resets of every facade instance made so far (tests).
inline std::vector<void (*)()>& FacadeResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace detail

// The base of every save facade: one instance per facade type, made on first use,
// bound to the save manager's active save game and bound again whenever that is
// replaced or reloaded. The facades' static members look the records up through
// it at every call, so they never hold on to a record object.
template <class T>
class DataManager {
public:
    // The save game this facade reads.
    const std::shared_ptr<SaveGame>& save() const { return m_save; }
    void SetSaveGame(std::shared_ptr<SaveGame> save) { m_save = std::move(save); }

    static T& instance() {
        if (!_instance) {
            auto created = std::make_unique<T>();
            if (!_instance) {
                _instance = std::move(created);
                RegisterReset();
            }
        }
        return *_instance;
    }

    // The records to read; reading does not make the next save write them.
    static const Data::Save::Internal::LocalData& local() { return instance().save()->readLocal(); }
    static const Data::Save::Internal::CloudData& cloud() { return instance().save()->readCloud(); }
    static const Data::Save::Internal::LocalDebugData& localDebug() { return instance().save()->readLocalDebug(); }
    // The records to change: the next save writes them. Take the reference for one
    // change, not across a save.
    static Data::Save::Internal::LocalData& editLocal() { return instance().save()->local(); }
    static Data::Save::Internal::CloudData& editCloud() { return instance().save()->cloud(); }
    static Data::Save::Internal::LocalDebugData& editLocalDebug() { return instance().save()->localDebug(); }

    void OnSaveGameChanged() { SaveManager::Inject(*this); }

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

protected:
    DataManager() {
        SaveManager::Inject(*this);
        m_onSaveGameChanged = SaveManager::saveGameChanged.Subscribe([this] { OnSaveGameChanged(); });
        if (_instance)
            SaveManager::LogError("Singleton instance of type '" + boost::core::type_name<T>() +
                                  "' was already set, did you manually create a new instance?");
    }
    ~DataManager() = default;

private:
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        detail::FacadeResets().push_back([] { _instance.reset(); });
    }

    static inline std::unique_ptr<T> _instance;
    std::shared_ptr<SaveGame> m_save;
    Connection m_onSaveGameChanged;
};
