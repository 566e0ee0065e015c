/*
 * Boots the fixture's phone with the test applications installed, then keeps the client's notices
 * and log lines so tests can read them in slices. bootPhone adds a trace listener that appends
 * each client notice to notices_, stamped with its time since the last takeNotices call.
 * takeNotices and takeClientLog each return only what arrived since their own previous call and
 * then move their marker, so a test calls them once before the step it checks to throw away
 * earlier traffic.
 */
#include "client/ClientFixture.h"

#include "Client.h"

#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {
// Puts "|" only between entries: joined("", "a") gives "a", and joined("a", "b") gives "a|b".
std::string joined(std::string text, const std::string& entry) {
    return text.empty() ? entry : text + "|" + entry;
}
}  // namespace

void ClientFixture::bootPhone(std::initializer_list<std::string> setUp) {
    run(setUp);
    run({appLine(kYouTube, "YouTube"), appLine(kNetflix, "Netflix"), appLine(kTumblr, "Tumblr"),
         appLine(kPhotos, "Photos"), appLine(kPlainApp, "Maps"), appLine(kOtherPlainApp, "Notes"), "boot"});
    // Only the client's notices start with the prefix: the overlay's rotation notices begin
    // with a bundle identifier.
    device().setTraceListener([this](const std::string& event) {
        const std::string darwin = "darwin ";
        if (!event.starts_with(darwin + "TW")) return;
        std::ostringstream entry;
        entry << event.substr(darwin.size()) << "@" << device().scheduler().now() - noticesSince_;
        notices_ = joined(notices_, entry.str());
    });
    // Resets the notice clock to the end of boot and skips the log lines boot wrote, so later
    // takes hold only what the test itself caused.
    takeNotices();
    takeClientLog();
}

platform::Process& ClientFixture::launch(const std::string& bundleIdentifier) {
    run("launch " + bundleIdentifier);
    platform::Process* process = device().applicationProcess(bundleIdentifier);
    // A launch that leaves no process under the identifier fails the test with a logic_error
    // instead of handing back a null reference.
    if (!process) throw std::logic_error(bundleIdentifier + " did not start");
    return *process;
}

const tarnwick::Client& ClientFixture::client(const platform::Process& process) const {
    auto* client = dynamic_cast<const tarnwick::Client*>(process.library(tarnwick::kClientLibraryName));
    if (!client) throw std::logic_error("TarnwickClient is not loaded into " + process.bundleIdentifier());
    return *client;
}

std::string ClientFixture::takeNotices() {
    noticesSince_ = device().scheduler().now();
    return std::exchange(notices_, {});
}

std::string ClientFixture::takeClientLog() {
    const auto lines = logLines();
    std::string text;
    // Starts at clientLogSeen_, so lines returned by an earlier call are not returned again, and
    // lines from other writers are dropped.
    for (std::size_t i = clientLogSeen_; i < lines.size(); ++i)
        if (lines[i].starts_with("[TarnwickClient: ")) text = joined(text, lines[i]);
    clientLogSeen_ = lines.size();
    return text;
}

}  // namespace testing_support
