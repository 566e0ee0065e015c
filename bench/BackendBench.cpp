// The backend client's round trip to the simulator's embedded server: a save, then a query by
// equality, each over loopback HTTP with its completion back on the main queue, with a store
// that already holds the given number of objects.
#include "support/TemporaryDirectory.h"

#include "Installer.h"
#include "Simulator.h"

#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "backend/Parse.h"
#include "core/PropertyList.h"
#include "device/Phone.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

struct PhoneWithClient {
    testing_support::TemporaryDirectory root;
    std::ostringstream output;
    sim::Simulator simulator;
    platform::Process* springBoard;

    PhoneWithClient() : simulator(options(root.path()), output) {
        simulator.execute("boot");
        platform::Phone& device = *simulator.device();
        springBoard = device.springBoard();
        platform::registerBackendClasses(springBoard->runtime());
        const auto settings = platform::PlistDictionary::readFromFile(
            device.files().resolve("/Library/PreferenceBundles/TarnwickPreferences.bundle/Backend.plist"));
        Parse::client(*springBoard)->initializeWithConfiguration(
            {"twserver", *settings->stringValue("clientKey"), *settings->stringValue("serverAddress")});
    }

    // Saves a report and lets its answer come back.
    bool save(const std::string& deviceId) {
        auto report = PFObject::objectWithClassName(*springBoard, "Bug_Reports");
        report->setObjectForKey(deviceId, "deviceId");
        bool saved = false;
        report->saveInBackgroundWithBlock([&saved](bool succeeded, const Ref<NSError>&) { saved = succeeded; });
        simulator.device()->advance(Parse::kRoundTripSeconds);
        return saved;
    }
    std::size_t find(const std::string& deviceId) {
        auto query = PFQuery::queryWithClassName(*springBoard, "Bug_Reports");
        query->whereKeyEqualTo("deviceId", deviceId);
        std::size_t found = 0;
        query->findObjectsInBackgroundWithBlock(
            [&found](const std::vector<Ref<PFObject>>& objects, const Ref<NSError>&) { found = objects.size(); });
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
        if (!phone.save("bench") || phone.find("missing") != 0) state.SkipWithError("the store did not answer");
    }
}
BENCHMARK(SaveThenFind)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
