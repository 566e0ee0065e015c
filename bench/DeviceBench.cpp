// A whole device: installing the package into a fresh root and booting SpringBoard with the
// overlay loaded (it finishes launching and builds the side window), a screenshot of it, and
// the side window sliding open and closed.
#include "support/TemporaryDirectory.h"

#include "Installer.h"
#include "Simulator.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace {

struct BootedPhone {
    testing_support::TemporaryDirectory root;
    std::ostringstream output;
    sim::Simulator simulator;

    // Runs the set-up lines, then boots.
    explicit BootedPhone(std::initializer_list<std::string> setUp = {}) : simulator(options(root.path()), output) {
        for (const std::string& line : setUp) simulator.execute(line);
        simulator.execute("boot");
    }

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
BENCHMARK(BootDevice)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void Screenshot(benchmark::State& state) {
    BootedPhone phone;
    const std::string line = "screenshot " + (phone.root.path() / "screen.png").string();
    for (auto _ : state) phone.simulator.execute(line);
}
BENCHMARK(Screenshot)->Unit(benchmark::kMillisecond);

// One transition per iteration, alternately opening the side window by a tap on the grabber
// and closing it by a tap on the dimmed backdrop, each played out on the clock to its end.
// Notes is pinned at start-up and hosted in the window, as in the demo.
void OpenOrCloseSideWindow(benchmark::State& state) {
    BootedPhone phone({"prefs set tweakEnabled bool YES", "prefs set hasBeenLaunchedBefore bool YES",
                       "prefs set autoPinEnabled bool YES", "prefs set startupApp string com.apple.mobilenotes"});
    phone.simulator.execute("unlock");
    phone.simulator.execute("wait 1");
    bool open = false;
    for (auto _ : state) {
        phone.simulator.execute(open ? "tap 100 300" : "tap @TWGrabber");
        phone.simulator.execute("wait 1");
        open = !open;
    }
    if (phone.simulator.inspect()["window"]["isOpen"] != open) state.SkipWithError("the window did not follow the taps");
}
BENCHMARK(OpenOrCloseSideWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
