/*
 * Checks the runtime's class and message layer through Counter, whose add: returns base plus its
 * argument, and SubCounter, which inherits it and defines nothing. Each test gets one process on a
 * phone rooted in a temporary directory, and a class enters that process's runtime on the first
 * classFor call. hookMessage swaps an implementation and keeps the old one in a Slot, which the
 * replacement can call. addMessage adds a method only where the class lacks one of its own, and
 * sendMessage checks the argument types against the stored signature. With base 10, add: 1 gives
 * 11, the value most tests start from.
 */
#include "TemporaryDirectory.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::HookStatus;
using platform::Message;
using platform::Slot;

class Counter : public NSObject {
public:
    static constexpr const char* className = "TestCounter";
    using Super = NSObject;
    // One message object is used both to define add: and to send it, so the selector and the
    // signature stay in one place.
    static constexpr Message<Counter, int(int)> kAdd{"add:"};
    static void registerMethods(platform::ObjCClass& cls) {
        kAdd.define(cls, [](Counter& self, int amount) { return self.base + amount; });
    }
    int base = 10;
};

class SubCounter : public Counter {
public:
    static constexpr const char* className = "TestSubCounter";
    using Super = Counter;
};

class RuntimeTest : public ::testing::Test {
protected:
    platform::Runtime& runtime() { return process_.runtime(); }
    // The first call registers the class in this process's runtime, and lookUpClass finds it only
    // after that.
    platform::ObjCClass& counterClass() { return runtime().classFor<Counter>(); }
    platform::ObjCClass& subCounterClass() { return runtime().classFor<SubCounter>(); }

    // Members are built in declaration order, so the directory exists before the phone and the
    // phone before the process.
    sim::TemporaryDirectory root_;
    platform::Phone device_{root_.path(), {}};
    platform::Process process_{device_, "com.example.test", "Test", {}};
};

TEST_F(RuntimeTest, LooksClassesUpByNameAndOnlyInItsOwnProcess) {
    EXPECT_NE(runtime().lookUpClass("UIView"), nullptr);
    EXPECT_EQ(runtime().lookUpClass("TestCounter"), nullptr);
    platform::ObjCClass& registered = counterClass();
    EXPECT_EQ(runtime().lookUpClass("TestCounter"), &registered);
    EXPECT_EQ(registered.superclass(), runtime().lookUpClass("NSObject"));

    // A second process on the same phone has its own runtime, so Counter's registration in the
    // first one is not visible there.
    platform::Process other(device_, "com.example.other", "Other", {});
    EXPECT_EQ(other.runtime().lookUpClass("TestCounter"), nullptr);
}

TEST_F(RuntimeTest, ReplacementKeepsTheReplacedImplementationCallable) {
    auto counter = process_.make<Counter>();
    Slot<Counter, int(int)> original;
    std::string trace;
    ASSERT_EQ(platform::hookMessage(&counterClass(), Counter::kAdd,
                                    [&](Counter& self, int amount) {
                                        trace += "replacement|";
                                        // The replacement doubles the original, (10 + 1) * 2 = 22,
                                        // while the slot still gives the original 11.
                                        return original(self, amount) * 2;
                                    },
                                    &original),
              HookStatus::ok);
    EXPECT_EQ(Counter::kAdd(*counter, 1), 22);
    EXPECT_EQ(trace, "replacement|");
    EXPECT_EQ(original(*counter, 1), 11);
}

TEST_F(RuntimeTest, ReplacingAnInheritedMethodOnASubclassLeavesTheSuperclassAlone) {
    // Counter's class is registered before the objects are made and before its subclass is hooked.
    counterClass();
    auto counter = process_.make<Counter>();
    auto sub = process_.make<SubCounter>();
    Slot<Counter, int(int)> inherited;
    ASSERT_EQ(platform::hookMessage(&subCounterClass(), Counter::kAdd,
                                    [&](Counter& self, int amount) { return -inherited(self, amount); },
                                    &inherited),
              HookStatus::ok);
    // Only the subclass now negates the result, -11, while a plain Counter still returns 11.
    EXPECT_EQ(Counter::kAdd(*sub, 1), -11);
    EXPECT_EQ(Counter::kAdd(*counter, 1), 11);
}

TEST_F(RuntimeTest, RefusedReplacementsChangeNothing) {
    auto counter = process_.make<Counter>();
    Slot<Counter, int(double)> wrongSlot;
    // A hook whose signature differs from the defined add: is refused, and its slot stays empty.
    EXPECT_EQ(platform::hookMessage(&counterClass(), Message<Counter, int(double)>{"add:"},
                                    [](Counter&, double) { return 0; }, &wrongSlot),
              HookStatus::wrongSignature);
    EXPECT_FALSE(wrongSlot);

    Slot<Counter, int(int)> slot;
    auto replacement = [](Counter&, int) { return 0; };
    // A null class and an unknown selector each give their own status. The slot stays empty, add:
    // keeps its result of 11, and calling the empty slot throws.
    EXPECT_EQ(platform::hookMessage(nullptr, Counter::kAdd, replacement, &slot), HookStatus::noClass);
    EXPECT_EQ(platform::hookMessage(&counterClass(), Message<Counter, int(int)>{"subtract:"},
                                    replacement, &slot),
              HookStatus::noMethod);
    EXPECT_FALSE(slot);
    EXPECT_EQ(Counter::kAdd(*counter, 1), 11);
    EXPECT_THROW(slot(*counter, 1), platform::MessageError);
}

TEST_F(RuntimeTest, SendingWithAnotherSignatureOrAnUnknownSelectorIsAnError) {
    auto counter = process_.make<Counter>();
    // 10 + 5 = 15. A double argument does not match add:'s int signature, and reset is never
    // defined, so both sends throw.
    EXPECT_EQ(platform::sendMessage<int>(*counter, "add:", 5), 15);
    EXPECT_THROW(platform::sendMessage<int>(*counter, "add:", 5.0), platform::MessageError);
    EXPECT_THROW(platform::sendMessage<void>(*counter, "reset"), platform::MessageError);
}

TEST_F(RuntimeTest, AddMethodAddsOnlyWhatTheClassDoesNotDefineItself) {
    auto sub = process_.make<SubCounter>();
    const Message<Counter, int()> twice{"twice"};
    auto implementation = [](Counter& self) { return self.base * 2; };

    EXPECT_FALSE(sub->respondsToSelector("twice"));
    // The method is added to Counter, and SubCounter answers it through inheritance: 10 * 2 = 20.
    EXPECT_TRUE(platform::addMessage(&counterClass(), twice, "i@:", implementation));
    EXPECT_TRUE(sub->respondsToSelector("twice"));
    EXPECT_EQ(twice(*sub), 20);
    EXPECT_EQ(counterClass().ownMethod("twice")->types, "i@:");

    // Counter already has twice of its own, so a second add is refused and the result stays 20.
    EXPECT_FALSE(platform::addMessage(&counterClass(), twice, "i@:", [](Counter&) { return 0; }));
    EXPECT_EQ(twice(*sub), 20);
    // A subclass may add its own method over an inherited one.
    EXPECT_TRUE(platform::addMessage(&subCounterClass(), twice, "i@:", [](Counter&) { return 7; }));
    EXPECT_EQ(twice(*sub), 7);
    EXPECT_FALSE(platform::addMessage(nullptr, twice, "i@:", implementation));
}

TEST_F(RuntimeTest, IsKindOfClassNamedFollowsTheSuperclassChain) {
    auto sub = process_.make<SubCounter>();
    auto counter = process_.make<Counter>();
    EXPECT_TRUE(sub->isKindOfClassNamed("TestSubCounter"));
    EXPECT_TRUE(sub->isKindOfClassNamed("TestCounter"));
    EXPECT_TRUE(sub->isKindOfClassNamed("NSObject"));
    EXPECT_FALSE(counter->isKindOfClassNamed("TestSubCounter"));
    EXPECT_FALSE(counter->isKindOfClassNamed("NoSuchClass"));
    // A null class is never a match.
    EXPECT_FALSE(counter->isKindOfClass(nullptr));
}

TEST_F(RuntimeTest, RespondsToSelectorSeesInheritedMethods) {
    auto sub = process_.make<SubCounter>();
    EXPECT_TRUE(sub->respondsToSelector("add:"));
    // Selectors match whole names, so "add" does not match "add:".
    EXPECT_FALSE(sub->respondsToSelector("add"));
}

}  // namespace
