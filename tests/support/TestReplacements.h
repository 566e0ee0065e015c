// A test's own replacement of a platform method: a spy on the calls on their way to the
// replaced implementation, or a step of the test's in place of the platform's. The runtime's
// answer is not kept: a replacement that the runtime refuses leaves the platform's method in
// place, which the trace the test compares shows, and some tests rely on the refusal where a
// system version lacks the class or the method.
#pragma once

#include "runtime/Message.h"

#include <tuple>
#include <utility>

namespace testing_support {

template <class Self, class R, class... A, class F>
void replaceForTest(platform::ObjCClass* cls, const platform::Message<Self, R(A...)>& message, F&& replacement,
                    platform::Slot<Self, R(A...)>* slot) {
    std::ignore = platform::hookMessage(cls, message, std::forward<F>(replacement), slot);
}

}  // namespace testing_support
