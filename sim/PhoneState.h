// The state of the simulated phone as one JSON object: the side window with its view tree
// (read through the runtime, as a debugger would), SpringBoard's own state, and what the
// embedded backend server holds.
#pragma once

#include <nlohmann/json.hpp>

class UIView;

namespace platform {
class Phone;
}

namespace world {
class EmbeddedServer;
}

namespace sim {

nlohmann::json describePhone(platform::Phone& device, const world::EmbeddedServer& backend);

// frame, alpha, hidden, transform and cornerRadius of any view, and what its kind adds:
// contentOffset, contentSize and contentInset of a scroll view; backgroundColor and rows of a
// table view, each row with its backgroundColor, icon and badge; image of an image view (the
// device path of its file, or "icon:BUNDLE" for an application icon SpringBoard drew); text
// and fontSize of a label. An absent view is null.
nlohmann::json describeView(const UIView* view);

}  // namespace sim
