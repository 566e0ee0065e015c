// What a message costs: a typed send to the platform's own implementation, and a send that
// lands in a replacement which calls the replaced implementation through its slot (the shape
// of every SpringBoard hook).
#include "TemporaryDirectory.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"

#include <benchmark/benchmark.h>

namespace {

class Counter : public NSObject {
public:
    static constexpr const char* className = "BenchCounter";
    using Super = NSObject;
    static constexpr platform::Message<Counter, int(int)> kAdd{"add:"};
    static void registerMethods(platform::ObjCClass& cls) {
        kAdd.define(cls, [](Counter& self, int amount) { return self.total += amount; });
    }
    int total = 0;
};

struct Phone {
    sim::TemporaryDirectory root;
    platform::Phone device{root.path(), {}};
    platform::Process process{device, "com.example.bench", "Bench", {}};
};

void MessageSend(benchmark::State& state) {
    Phone phone;
    auto counter = phone.process.make<Counter>();
    for (auto _ : state) benchmark::DoNotOptimize(Counter::kAdd(*counter, 1));
}
BENCHMARK(MessageSend);

void ReplacedMessageCallingItsSlot(benchmark::State& state) {
    Phone phone;
    auto counter = phone.process.make<Counter>();
    platform::Slot<Counter, int(int)> original;
    if (platform::hookMessage(&phone.process.runtime().classFor<Counter>(), Counter::kAdd,
                              [&original](Counter& self, int amount) { return original(self, amount); },
                              &original) != platform::HookStatus::ok) {
        state.SkipWithError("the replacement was refused");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Counter::kAdd(*counter, 1));
}
BENCHMARK(ReplacedMessageCallingItsSlot);

}  // namespace
