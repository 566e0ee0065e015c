/*
 * Dispatch walks the superclass chain from the receiver's class. Hooks and additions write only
 * into the named class's own table and leave its superclasses unchanged.
 */
#include "runtime/Runtime.h"


namespace platform {

bool ObjCClass::isSubclassOf(const ObjCClass* other) const {
    // The walk starts at this class, so a class counts as a subclass of itself.
    for (const ObjCClass* cls = this; cls; cls = cls->superclass_)
        if (cls == other) return true;
    return false;
}

const Method* ObjCClass::ownMethod(std::string_view selector) const {
    auto it = methods_.find(selector);
    return it == methods_.end() ? nullptr : &it->second;
}

const Method* ObjCClass::lookUp(std::string_view selector) const {
    for (const ObjCClass* cls = this; cls; cls = cls->superclass_)
        if (const Method* method = cls->ownMethod(selector)) return method;
    return nullptr;
}

void ObjCClass::setMethod(std::string_view selector, Method method) {
    methods_.insert_or_assign(std::string(selector), std::move(method));
}

std::string_view describe(HookStatus status) {
    switch (status) {
    case HookStatus::ok: return "replaced";
    case HookStatus::noClass: return "no such class";
    case HookStatus::noMethod: return "no such method";
    case HookStatus::wrongSignature: return "replacement does not match the method's signature";
    }
    return "unknown";
}

ObjCClass* Runtime::lookUpClass(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

ObjCClass& Runtime::registerClass(std::string_view name, ObjCClass* superclass) {
    // On a repeat registration the superclass passed in is ignored.
    if (ObjCClass* existing = lookUpClass(name)) return *existing;
    auto cls = std::make_unique<ObjCClass>(*this, std::string(name), superclass);
    ObjCClass& result = *cls;
    classes_.emplace(std::string(name), std::move(cls));
    return result;
}

HookStatus Runtime::replaceMethod(ObjCClass* cls, std::string_view selector, Method replacement,
                                  Method* original) {
    if (!cls) return HookStatus::noClass;
    // An inherited method is found too. When a subclass inherits the method, original receives the
    // superclass's method and the subclass gets its own entry, so superclass instances keep the
    // old behaviour.
    const Method* current = cls->lookUp(selector);
    if (!current) return HookStatus::noMethod;
    if (current->signature != replacement.signature) return HookStatus::wrongSignature;
    // Every refusal above returns before this point, so a failed hook changes neither the class
    // nor original.
    if (original) *original = *current;
    // The replacement keeps the replaced method's type string.
    replacement.types = current->types;
    cls->setMethod(selector, std::move(replacement));
    return HookStatus::ok;
}

bool Runtime::addMethod(ObjCClass* cls, std::string_view selector, Method method) {
    // Only the class's own table is checked, so overriding an inherited method succeeds.
    if (!cls || cls->ownMethod(selector)) return false;
    cls->setMethod(selector, std::move(method));
    return true;
}

}  // namespace platform
