// How Tarnwick's libraries take a replacement that the runtime refuses: a class or method
// that the process lacks is skipped and the method stays as it was; a replacement written for
// another signature stops the load, naming the method.
#include "TemporaryDirectory.h"

#include "Replacements.h"

#include "device/Phone.h"
#include "runtime/Process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// This is a class registered in the test process, with one method that returns twice its argument.
// It is the target the replacements work on.
class ReplacementTarget : public NSObject {
public:
    static constexpr const char* className = "TestReplacementTarget";
    using Super = NSObject;
    static constexpr platform::Message<ReplacementTarget, int(int)> kTwice{"twice:"};
    static void registerMethods(platform::ObjCClass& cls) {
        kTwice.define(cls, [](ReplacementTarget&, int value) { return 2 * value; });
    }
};

class Replacements : public ::testing::Test {
protected:
    sim::TemporaryDirectory root_;
    // The phone lives in a temporary directory and carries one process, whose runtime registers
    // the class.
    platform::Phone device_{root_.path(), {}};
    platform::Process process_{device_, "com.example.replacements", "Replacements", {}};
};

TEST_F(Replacements, OnlyAReplacementOfAnotherSignatureStopsTheLoad) {
    platform::ObjCClass& cls = process_.runtime().classFor<ReplacementTarget>();
    const auto target = process_.make<ReplacementTarget>();
    platform::Slot<ReplacementTarget, int(int)> slot;
    // The slot is captured by reference because installReplacement fills it afterwards. The
    // replacement then calls the method as it was before and negates its result.
    auto negated = [&slot](ReplacementTarget& self, int value) { return -slot(self, value); };

    // A null class is skipped without throwing.
    EXPECT_NO_THROW(tarnwick::installReplacement(nullptr, ReplacementTarget::kTwice, negated, &slot));
    const platform::Message<ReplacementTarget, int(int)> missing{"thrice:"};
    EXPECT_NO_THROW(tarnwick::installReplacement(&cls, missing, negated, &slot));
    // Neither skipped install filled the slot, and the method still doubles, so 3 gives 6.
    EXPECT_FALSE(slot);
    EXPECT_EQ(ReplacementTarget::kTwice(*target, 3), 6);

    const platform::Message<ReplacementTarget, int(double)> otherSignature{"twice:"};
    platform::Slot<ReplacementTarget, int(double)> otherSlot;
    try {
        // A same-named method with a double parameter does not match the registered int signature.
        // The install throws, naming the class and selector.
        tarnwick::installReplacement(&cls, otherSignature, [](ReplacementTarget&, double) { return 0; }, &otherSlot);
        ADD_FAILURE() << "a replacement of another signature was taken";
    } catch (const platform::MessageError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "-[TestReplacementTarget twice:]: replacement does not match the method's signature");
    }
    EXPECT_EQ(ReplacementTarget::kTwice(*target, 3), 6);

    tarnwick::installReplacement(&cls, ReplacementTarget::kTwice, negated, &slot);
    // With a matching signature the replacement is taken. The slot now calls the original
    // doubling, so 3 gives -(2 × 3) = -6.
    EXPECT_EQ(ReplacementTarget::kTwice(*target, 3), -6);
}

}  // namespace
