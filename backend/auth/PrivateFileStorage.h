#pragma once
#include "storage/files/IStorage.h"
#include "storage/serialization/IJsonSerializer.h"

#include <memory>
#include <string>

// The store of credentials: JSON items in a folder of the safe file system with no
// salt and no backup generations (an old token must not linger in a .bak), each file
// readable and writable by the owner only. The temporary file of a save is made
// owner-only before the content goes in, so the token is never on disk with wider
// rights. A phone build would keep the token in the platform keystore (Android
// Keystore / iOS Keychain) instead; this store is what a desktop or headless build has.
namespace Tessal::Common::Backend::Authentication {

class PrivateFileStorage : public Utility::IStorage {
public:
    PrivateFileStorage(std::string folder, std::shared_ptr<Utility::IJsonSerializer> jsonSerializer);

    void Save(const std::string& name, Serialization::Parsing::ValueRef obj) override;
    void Load(const storage::TypeDescriptor& type, const std::string& name, void* result) override;
    bool ItemExists(const std::string& name) override;
    void Delete(const std::string& name) override;
    bool Revert(const std::string& name) override;

    // The item's file; empty for a name that would leave the folder.
    std::string PathOf(const std::string& name) const;

private:
    std::string m_folder;
    std::shared_ptr<Utility::IStorage> m_items;
};

} // namespace Tessal::Common::Backend::Authentication
