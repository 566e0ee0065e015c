// Opening a library's module for a loader.
#include "support/Files.h"

#include "TemporaryDirectory.h"

#include "core/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The FIFO sits where a module is expected. The call must return nullptr with the given reason,
// and the test finishing at all shows it did not wait on the FIFO.
TEST(DynamicLibrary, AFifoInPlaceOfAModuleIsNotOpened) {
    sim::TemporaryDirectory folder;
    const auto module = folder.path() / "Waiting.dylib";
    ASSERT_TRUE(testing_support::makeFifo(module));
    std::string failure;
    EXPECT_EQ(platform::openDynamicLibrary(module, &failure), nullptr);
    EXPECT_EQ(failure, "not a regular file");
}

}  // namespace
