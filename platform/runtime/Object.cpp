/*
 * Answers questions about an object's class through its isa pointer, which only Process::make
 * sets.
 */
#include "runtime/Object.h"

#include "runtime/Process.h"
#include "runtime/Runtime.h"

#include <cstdio>
#include <stdexcept>

platform::ObjCClass& NSObject::objcClass() const {
    // A constructor runs before make binds isa_, so calling this from a constructor throws.
    if (!isa_) throw std::logic_error("object used before its process made it");
    return *isa_;
}

platform::Process& NSObject::process() const { return objcClass().runtime().process(); }

bool NSObject::isKindOfClass(const platform::ObjCClass* cls) const {
    return cls && isa_ && isa_->isSubclassOf(cls);
}

bool NSObject::isKindOfClassNamed(std::string_view name) const {
    // The name is looked up in the object's own process, and an unbound object or an unknown name
    // gives NO.
    return isa_ && isKindOfClass(isa_->runtime().lookUpClass(name));
}

bool NSObject::respondsToSelector(std::string_view selector) const {
    return isa_ && isa_->lookUp(selector) != nullptr;
}

std::string NSObject::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    // An object not yet bound is described with NSObject as its class name.
    return "<" + (isa_ ? isa_->name() : std::string("NSObject")) + ": " + address + ">";
}
