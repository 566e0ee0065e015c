// [super selector]: the implementation that a named superclass gives a message, sent to an
// object of any of its subclasses. A class's own implementation that extends the inherited
// one calls it through this with its superclass's type.
#pragma once

#include "runtime/Message.h"
#include "runtime/Process.h"

#include <string>

namespace platform {

template <class Superclass, class Self, class R, class... A>
R sendSuper(const Message<Self, R(A...)>& message, Self& self, A... args) {
    const ObjCClass* cls = self.process().runtime().lookUpClass(Superclass::className);
    const Method* method = cls ? cls->lookUp(message.selector) : nullptr;
    if (!method)
        throw MessageError(std::string(Superclass::className) + " does not respond to " +
                           std::string(message.selector));
    return invoke<R, A...>(*method, self, message.selector, std::forward<A>(args)...);
}

}  // namespace platform
