// The embedded server's store on its own: set up again, as every boot does, it keeps what it
// holds and gains what the set-up has gained.
#include "TemporaryDirectory.h"

#include "world/ObjectStore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using world::ClassSchema;
using world::ObjectStore;
using json = nlohmann::json;

// Each test gets a fresh temporary folder, so a test's store file never exists before the test
// makes it.
class ObjectStoreSetUp : public testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "backend.sqlite"; }

private:
    sim::TemporaryDirectory folder_;
};

TEST_F(ObjectStoreSetUp, SettingUpAgainKeepsTheKeysAndObjectsAndBringsTheClassesUpToTheSetUp) {
    // The application id, the client key, then each class with its fields and types and the
    // operations the public may use.
    const ObjectStore::Setup first{"twserver", "first key", {{"Installs", {{{"deviceId", "String"}}, {"find", "create"}}}}};
    ASSERT_EQ(ObjectStore::setUp(file(), first), std::nullopt);
    // The store is opened only for this statement, so nothing holds it open when the second set-up
    // runs.
    ASSERT_TRUE(ObjectStore::open(file())->insert("Installs", {{"deviceId", "kept"}}));

    const ObjectStore::Setup second{"twserver",
                                    "second key",
                                    {{"Installs", {{{"deviceId", "String"}, {"model", "String"}}, {"create"}}},
                                     {"Notes", {{{"text", "String"}}, {}}}}};
    ASSERT_EQ(ObjectStore::setUp(file(), second), std::nullopt);
    const auto store = ObjectStore::open(file());
    ASSERT_TRUE(store);
    // The first key is kept even though the second set-up names another.
    EXPECT_EQ(store->clientKey(), "first key");
    const ClassSchema* installs = store->classSchema("Installs");
    ASSERT_TRUE(installs);
    // Fields follow the second set-up, which adds "model" beside the field already held.
    EXPECT_EQ(installs->fields, (std::map<std::string, std::string>{{"deviceId", "String"}, {"model", "String"}}));
    // The public operations are replaced, not merged: {"find", "create"} becomes {"create"}.
    EXPECT_EQ(installs->publicOperations, std::set<std::string>{"create"});
    ASSERT_TRUE(store->classSchema("Notes"));
    EXPECT_TRUE(store->classSchema("Notes")->publicOperations.empty());
    // The object inserted before the second set-up survives it.
    const auto found = store->find("Installs", {{"deviceId", "kept"}}, 10);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().fields, json({{"deviceId", "kept"}}));
}

TEST_F(ObjectStoreSetUp, AFileThatIsNotAStoreIsRefusedAndLeftAsItWas) {
    std::ofstream(file()) << "not a database, but somebody's file";
    const auto failure = ObjectStore::setUp(file(), {"twserver", "key", {}});
    ASSERT_TRUE(failure);
    // The message names the path and the reason SQLite gives.
    EXPECT_EQ(*failure, "cannot lay out the store in " + file().string() + ": file is not a database");
    std::ifstream kept(file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database, but somebody's file");
    // Open refuses the file too, so the failed set-up left nothing behind that looks like a store.
    EXPECT_FALSE(ObjectStore::open(file()));
}

}  // namespace
