// A backend store the embedded server cannot use does not stop the phone: with something
// that is not a database over the store, or something other than a regular file at it or
// where SQLite keeps its journal, the phone boots, says which file it cannot use, and the
// server answers every request 500 with code 1. The file holds the operator's data: it stays
// as it was.
#include "support/BackendServers.h"
#include "support/DeviceFixture.h"

#include "CommandLine.h"
#include "core/FileSystem.h"
#include "world/EmbeddedServer.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

namespace {

using json = nlohmann::json;

struct UnusableStoreCase {
    const char* name;
    const char* suffix;  // of the file put in the way, after the store's path
    bool fifo;           // a FIFO; otherwise text over the store
    const char* why;     // what the notice says of that file
};

void PrintTo(const UnusableStoreCase& c, std::ostream* out) { *out << c.name; }

class UnusableStore : public testing_support::DeviceFixture,
                      public testing::WithParamInterface<UnusableStoreCase> {
protected:
    std::filesystem::path store() const { return hostPath(world::EmbeddedServer::kStorePath); }
};

TEST_P(UnusableStore, ThePhoneBootsNamesTheFileAndEveryRequestIsAnswered500) {
    const UnusableStoreCase& c = GetParam();
    // A device whose store was made at its first boot.
    run("boot");
    restartSimulator();
    std::filesystem::path file = store();
    file += c.suffix;
    const std::string operatorsText = "not a database, but the operator's file";
    std::filesystem::remove(file);
    if (c.fifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
        std::ofstream(file) << operatorsText;
    }

    run("boot");
    EXPECT_EQ(notices_.str(), "the embedded backend answers every request 500: " +
                                  std::string(c.fifo ? "" : "cannot lay out the store in ") + file.string() +
                                  c.why + "\n");
    const testing_support::BackendUnderTest server(testing_support::BackendKind::embedded, device(),
                                                   backendServer());
    const json internalError = {{"code", 1}, {"error", "An internal server error occurred"}};
    for (const auto& answer : {server.probe().find("Installs", json::object()),
                               server.probe().create("Installs", {{"deviceId", "x"}}),
                               server.probe().getWithKeys("/classes/Installs", "twserver", "not the key")}) {
        EXPECT_EQ(answer.status, 500);
        EXPECT_EQ(answer.body, internalError);
    }
    EXPECT_EQ(inspect()["backend"], json::object());

    restartSimulator();
    if (c.fifo) {
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
    } else {
        std::ifstream kept(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), operatorsText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableStore,
    testing::Values(UnusableStoreCase{"TextOverTheStore", "", false, ": file is not a database"},
                    UnusableStoreCase{"AFifoAtTheStore", "", true, " is not a regular file"},
                    UnusableStoreCase{"AFifoAtItsJournal", "-journal", true, " is not a regular file"},
                    UnusableStoreCase{"AFifoAtItsWriteAheadLog", "-wal", true, " is not a regular file"},
                    UnusableStoreCase{"AFifoAtItsSharedMemory", "-shm", true, " is not a regular file"}),
    [](const testing::TestParamInfo<UnusableStoreCase>& info) { return std::string(info.param.name); });

TEST(UnusableStoreInARun, TheBootSaysOnStandardErrorWhichFileItCannotUse) {
    const sim::TemporaryDirectory root("unusable-store", "device folder");
    struct Outcome {
        int status;
        std::string errors;
    };
    auto boot = [&root] {
        std::istringstream input("boot\n");
        std::ostringstream out, errors;
        const int status = sim::runCommandLine({"--root", root.path().string()}, input, out, errors);
        return Outcome{status, errors.str()};
    };
    ASSERT_EQ(boot().status, 0);
    const auto store = platform::FileSystem(root.path()).resolve(world::EmbeddedServer::kStorePath);
    std::ofstream(store) << "not a database";
    const Outcome outcome = boot();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "the embedded backend answers every request 500: cannot lay out the store in " +
                                  store.string() + ": file is not a database\n");
}

}  // namespace
