#pragma once
#include <memory>
#include <vector>

#include "foundation/Event.h"

class SaveGame;
namespace Data::Save::Internal {
struct LocalData;
struct CloudData;
struct LocalDebugData;
} // namespace Data::Save::Internal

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
//
// Only the facades' own sources read the records, so this header names them
// without their definitions: the members are defined in DataManagerRecords.h,
// which those sources include. A file that uses a facade then compiles without
// the whole save's records.
template <class T>
class DataManager {
public:
    // The save game this facade reads.
    const std::shared_ptr<SaveGame>& save() const { return m_save; }
    void SetSaveGame(std::shared_ptr<SaveGame> save) { m_save = std::move(save); }

    static T& instance();

    // The records to read; reading does not make the next save write them.
    static const Data::Save::Internal::LocalData& local();
    static const Data::Save::Internal::CloudData& cloud();
    static const Data::Save::Internal::LocalDebugData& localDebug();
    // The records to change: the next save writes them. Take the reference for one
    // change, not across a save.
    static Data::Save::Internal::LocalData& editLocal();
    static Data::Save::Internal::CloudData& editCloud();
    static Data::Save::Internal::LocalDebugData& editLocalDebug();

    void OnSaveGameChanged();

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

protected:
    DataManager();
    ~DataManager() = default;

private:
    static void RegisterReset();

    static inline std::unique_ptr<T> _instance;
    std::shared_ptr<SaveGame> m_save;
    Connection m_onSaveGameChanged;
};
