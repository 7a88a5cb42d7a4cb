/*
 * Checks how InstallationInfo makes, stores and reuses an installation's id, using a real JSON
 * storage in a temporary folder. CountingStorage wraps that storage, so a test can tell a newly
 * made id from one read back, or make the save fail. A new storage over the same folder plays a
 * restart. DeleteInfo is static and finds its file through the installed device instead.
 */
#include "backend/services/InstallationInfo.h"

#include "storage/Exceptions.h"
#include "storage/files/JsonFileStorage.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/serialization/TessalSerializer.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Tessal::Common::Backend;
using namespace Tessal::Common::Utility;

namespace {

// A real file storage that counts its saves and can be made to fail them.
class CountingStorage : public IStorage {
public:
    explicit CountingStorage(std::shared_ptr<IStorage> inner) : m_inner(std::move(inner)) {}
    void Save(const std::string& name, Tessal::Common::Serialization::Parsing::ValueRef obj) override {
        // Counted before the possible failure, so failed attempts are included; none of them
        // reaches the inner storage.
        ++saves;
        if (failSaves) throw IOException("disk full");
        m_inner->Save(name, obj);
    }
    void Load(const storage::TypeDescriptor& type, const std::string& name, void* result) override {
        m_inner->Load(type, name, result);
    }
    bool ItemExists(const std::string& name) override { return m_inner->ItemExists(name); }
    void Delete(const std::string& name) override { m_inner->Delete(name); }
    bool Revert(const std::string& name) override { return m_inner->Revert(name); }

    int saves = 0;
    bool failSaves = false;

private:
    std::shared_ptr<IStorage> m_inner;
};

class InstallationInfoTest : public ::testing::Test {
protected:
    // Each call builds new objects over the same folder, so an id can only come back from disk,
    // and the count starts at 0.
    std::shared_ptr<CountingStorage> NewStorage() {
        auto files = SafeFileSystem::Create(folder.path().string(), std::nullopt, 0);
        auto json = std::make_shared<JsonFileStorage>(
            files, std::make_shared<Tessal::Common::Serialization::TessalSerializer>());
        return std::make_shared<CountingStorage>(json);
    }
    TempFolder folder;
};

TEST_F(InstallationInfoTest, OneIdPerInstallation) {
    auto storage = NewStorage();
    InstallationInfo info(storage, std::string("ZZ-42"));
    std::string first = info.id();
    // 32 stored digits and the five characters of the device id, 37 in all.
    ASSERT_EQ(first.size(), 32u + 5u);
    EXPECT_EQ(first.substr(32), "ZZ-42");
    // The first character that is no lower-case hex digit is the Z at index 32.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), 32u);
    EXPECT_EQ(info.id(), first);
    EXPECT_EQ(storage->saves, 1);

    // Another object over the same storage finds the stored id.
    auto again = NewStorage();
    InstallationInfo reopened(again, std::string("other"));
    // The device id is not part of what is stored. It is appended to the 32 digits, so another one
    // changes only the ending.
    EXPECT_EQ(reopened.id(), first.substr(0, 32) + "other");
    EXPECT_EQ(again->saves, 0);
    // Two installations differ.
    TempFolder elsewhere;
    auto files = SafeFileSystem::Create(elsewhere.path().string(), std::nullopt, 0);
    InstallationInfo fresh(
        std::make_shared<JsonFileStorage>(files, std::make_shared<Tessal::Common::Serialization::TessalSerializer>()),
        std::string("ZZ-42"));
    EXPECT_NE(fresh.id(), first);
}

TEST_F(InstallationInfoTest, DamageAndFailures) {
    auto storage = NewStorage();
    std::string first = InstallationInfo(storage, std::string("d")).id();
    // Each file in the folder is overwritten, so no second copy can bring the id back.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        std::ofstream(entry.path(), std::ios::trunc) << "damaged";
    auto reread = NewStorage();
    std::string second = InstallationInfo(reread, std::string("d")).id();
    EXPECT_NE(second, first);
    // An unreadable id is replaced by a new one and saved, without an error to the caller.
    EXPECT_EQ(reread->saves, 1);

    auto failing = NewStorage();
    failing->failSaves = true;
    // With an id on disk nothing would be saved and failSaves would have no effect, so the folder
    // is emptied first.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    InstallationInfo unsaved(failing, std::string("d"));
    EXPECT_THROW(unsaved.id(), IOException);

    EXPECT_THROW(InstallationInfo(nullptr, std::string("d")), ArgumentNullException);
    // Caught by hand because the parameter's name is checked too; ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        InstallationInfo(storage, std::nullopt);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "deviceId");
    }
}

TEST_F(InstallationInfoTest, DeleteInfoRemovesTheFileInTheUserDataFolder) {
    TestDevice device;
    DeviceQueries::Install(&device);
    std::filesystem::create_directories(device.GetUserDataPath());
    std::string file = device.GetUserDataPath() + "/.installationInfo";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // DeleteInfo runs.
    std::ofstream(file) << "x";
    InstallationInfo::DeleteInfo();
    EXPECT_FALSE(std::filesystem::exists(file));
    InstallationInfo::DeleteInfo(); // nothing there: no error
    // Without an installed device there is no user data path, and the call throws instead of doing
    // nothing.
    DeviceQueries::Remove(DeviceQueries::instance());
    EXPECT_THROW(InstallationInfo::DeleteInfo(), InvalidOperationException);
}

} // namespace
