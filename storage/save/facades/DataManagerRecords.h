/*
 * Every record access goes through instance() to the bound save game and on to the record, with
 * read calls for const access and separate calls for editing. The first access builds the facade,
 * whose constructor binds it and subscribes it to save game changes. save() is dereferenced
 * directly, so a save game must be bound by then.
 */
#pragma once
#include <boost/core/type_name.hpp>

#include <memory>
#include <string>
#include <utility>

#include "storage/save/SaveManager.h"
#include "storage/save/facades/DataManager.h"
#include "storage/save/files/SaveGame.h"

// The members of the save facades' base, with the records they hand out: for the
// facades' own sources (and the few callers that read a record through a facade).

template <class T>
T& DataManager<T>::instance() {
    if (!_instance) {
        auto created = std::make_unique<T>();
        // If an instance was stored while this one was being built, the stored one stays, which
        // keeps references to it valid, and the new one is destroyed.
        if (!_instance) {
            _instance = std::move(created);
            RegisterReset();
        }
    }
    return *_instance;
}

template <class T>
const Data::Save::Internal::LocalData& DataManager<T>::local() {
    return instance().save()->readLocal();
}
template <class T>
const Data::Save::Internal::CloudData& DataManager<T>::cloud() {
    return instance().save()->readCloud();
}
template <class T>
const Data::Save::Internal::LocalDebugData& DataManager<T>::localDebug() {
    return instance().save()->readLocalDebug();
}
template <class T>
Data::Save::Internal::LocalData& DataManager<T>::editLocal() {
    return instance().save()->local();
}
template <class T>
Data::Save::Internal::CloudData& DataManager<T>::editCloud() {
    return instance().save()->cloud();
}
template <class T>
Data::Save::Internal::LocalDebugData& DataManager<T>::editLocalDebug() {
    return instance().save()->localDebug();
}

template <class T>
void DataManager<T>::OnSaveGameChanged() {
    SaveManager::Inject(*this);
}

template <class T>
DataManager<T>::DataManager() {
    SaveManager::Inject(*this);
    m_onSaveGameChanged = SaveManager::saveGameChanged.Subscribe([this] { OnSaveGameChanged(); });
    if (_instance)
        SaveManager::LogError("Singleton instance of type '" + boost::core::type_name<T>() +
                              "' was already set, did you manually create a new instance?");
}

template <class T>
void DataManager<T>::RegisterReset() {
    // The flag outlives a reset, so a facade made again is not listed twice; the one entry still
    // works because it names the static pointer, not an object.
    static bool registered = false;
    if (registered) return;
    registered = true;
    detail::FacadeResets().push_back([] { _instance.reset(); });
}
