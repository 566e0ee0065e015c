// A whole device: installing the package into a fresh root and booting SpringBoard with the
// overlay loaded (it finishes launching and builds the side window), and a screenshot of it.
#include "Installer.h"
#include "Simulator.h"
#include "TemporaryDirectory.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

struct BootedPhone {
    sim::TemporaryDirectory root;
    std::ostringstream output;
    sim::Simulator simulator;

    BootedPhone() : simulator(options(root.path()), output) { simulator.execute("boot"); }

    static sim::Options options(const std::filesystem::path& root) {
        sim::Options options;
        options.root = root;
        options.package = sim::findPackage().value();
        return options;
    }
};

void BootDevice(benchmark::State& state) {
    for (auto _ : state) {
        BootedPhone phone;
        benchmark::DoNotOptimize(phone.simulator.device());
    }
}
BENCHMARK(BootDevice)->Unit(benchmark::kMillisecond);

void Screenshot(benchmark::State& state) {
    BootedPhone phone;
    const std::string line = "screenshot " + (phone.root.path() / "screen.png").string();
    for (auto _ : state) phone.simulator.execute(line);
}
BENCHMARK(Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace
