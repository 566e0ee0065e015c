// The backend client's round trip to the simulator's embedded server: the install lookup's
// query by equality and the save of an install, each over loopback HTTP with its completion
// back on the main queue, with a store that already holds the given number of installs.
#include "Installer.h"
#include "Simulator.h"
#include "TemporaryDirectory.h"

#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "backend/Parse.h"
#include "core/PropertyList.h"
#include "device/Phone.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>

namespace {

struct PhoneWithClient {
    sim::TemporaryDirectory root;
    std::ostringstream output;
    sim::Simulator simulator;
    platform::Process* springBoard;

    PhoneWithClient() : simulator(options(root.path()), output, output) {
        simulator.execute("boot");
        platform::Phone& device = *simulator.device();
        springBoard = device.springBoard();
        platform::registerBackendClasses(springBoard->runtime());
        const auto settings = platform::PlistDictionary::readFromFile(
            device.files().resolve("/Library/PreferenceBundles/TarnwickPreferences.bundle/Backend.plist"));
        Parse::client(*springBoard)->initializeWithConfiguration(
            {"twserver", *settings->stringValue("clientKey"), *settings->stringValue("serverAddress")});
    }

    // Saves an install and lets its answer come back.
    bool save(const std::string& deviceId) {
        auto install = PFObject::objectWithClassName(*springBoard, "Installs");
        install->setObjectForKey(deviceId, "deviceId");
        bool saved = false;
        install->saveInBackgroundWithBlock([&saved](bool succeeded, const Ref<NSError>&) { saved = succeeded; });
        simulator.device()->advance(Parse::kRoundTripSeconds);
        return saved;
    }
    // How many installs carry the identifier; none when the store refused the query.
    std::optional<std::size_t> find(const std::string& deviceId) {
        auto query = PFQuery::queryWithClassName(*springBoard, "Installs");
        query->whereKeyEqualTo("deviceId", deviceId);
        std::optional<std::size_t> found;
        query->findObjectsInBackgroundWithBlock([&found](const std::vector<Ref<PFObject>>& objects, const Ref<NSError>& error) {
            if (!error) found = objects.size();
        });
        simulator.device()->advance(Parse::kRoundTripSeconds);
        return found;
    }

    static sim::Options options(const std::filesystem::path& root) {
        sim::Options options;
        options.root = root;
        options.package = sim::findPackage().value();
        return options;
    }
};

void SaveThenFind(benchmark::State& state) {
    PhoneWithClient phone;
    for (int i = 0; i < state.range(0); ++i) phone.save("other " + std::to_string(i));
    for (auto _ : state) {
        if (!phone.save("bench") || phone.find("missing") != 0u) state.SkipWithError("the store did not answer");
    }
}
BENCHMARK(SaveThenFind)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
