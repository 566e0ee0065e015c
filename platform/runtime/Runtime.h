// A simulated process's object runtime: classes registered by name, each with a table of
// methods by selector. A method's implementation is type-erased together with its signature,
// so a message sent or a replacement installed with another signature is refused instead of
// being called with the wrong arguments.
#pragma once

#include "runtime/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class Process;
class Runtime;

// What every implementation looks like once erased: the receiver as a plain object.
template <class R, class... A> using Imp = std::function<R(NSObject&, A...)>;

struct Method {
    std::type_index signature = typeid(void);  // typeid(R(A...)), the receiver left out
    std::shared_ptr<const void> imp;           // points to an Imp<R, A...>
    std::string types;                         // the type string given to class_addMethod
    explicit operator bool() const { return imp != nullptr; }
};

template <class R, class... A> Method makeMethod(Imp<R, A...> imp, std::string types = {}) {
    return Method{typeid(R(A...)), std::make_shared<const Imp<R, A...>>(std::move(imp)),
                  std::move(types)};
}

class MessageError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ObjCClass {
public:
    ObjCClass(Runtime& runtime, std::string name, ObjCClass* superclass)
        : runtime_(runtime), name_(std::move(name)), superclass_(superclass) {}

    const std::string& name() const { return name_; }
    ObjCClass* superclass() const { return superclass_; }
    Runtime& runtime() const { return runtime_; }

    bool isSubclassOf(const ObjCClass* other) const;
    // The method for a selector, from this class or the nearest superclass that has one.
    const Method* lookUp(std::string_view selector) const;
    const Method* ownMethod(std::string_view selector) const;

    // The class's own implementation of a selector (the platform's, or a subclass override).
    void setMethod(std::string_view selector, Method method);

private:
    Runtime& runtime_;
    std::string name_;
    ObjCClass* superclass_;
    std::map<std::string, Method, std::less<>> methods_;
};

enum class HookStatus { ok, noClass, noMethod, wrongSignature };
std::string_view describe(HookStatus status);

class Runtime {
public:
    explicit Runtime(Process& process) : process_(process) {}
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Process& process() const { return process_; }

    // objc_getClass / NSClassFromString: nullptr when the process has no such class.
    ObjCClass* lookUpClass(std::string_view name) const;

    // Registers a class once; a second registration of the same name returns the first.
    ObjCClass& registerClass(std::string_view name, ObjCClass* superclass);

    // The class of a C++ type T, registering it (and its superclasses) on first use. T names
    // its class in T::className and its superclass type in T::Super; T::registerMethods, when
    // present, puts the platform's own implementations of T's messages into the class.
    template <class T> ObjCClass& classFor();

    // MSHookMessageEx: the class's method for `selector` becomes `replacement`; the replaced
    // implementation (the class's own or the inherited one) is handed back in `original`.
    [[nodiscard]] HookStatus replaceMethod(ObjCClass* cls, std::string_view selector, Method replacement,
                                           Method* original);

    // class_addMethod: adds a method the class does not define itself (a superclass's may be
    // overridden); NO when the class is missing or already defines it.
    [[nodiscard]] bool addMethod(ObjCClass* cls, std::string_view selector, Method method);

private:
    Process& process_;
    std::map<std::string, std::unique_ptr<ObjCClass>, std::less<>> classes_;
};

template <class T>
concept HasPlatformMethods = requires(ObjCClass& cls) { T::registerMethods(cls); };

// Whether T defines registerMethods itself. One inherited from the superclass is not run for
// T: the superclass's methods stay in the superclass alone, so that a replacement installed
// there reaches instances of T too.
template <class T> bool definesOwnPlatformMethods() {
    if constexpr (!HasPlatformMethods<T>) return false;
    else if constexpr (requires { typename T::Super; }) {
        if constexpr (HasPlatformMethods<typename T::Super>)
            return &T::registerMethods != &T::Super::registerMethods;
    }
    return true;
}

template <class T> ObjCClass& Runtime::classFor() {
    if (ObjCClass* existing = lookUpClass(T::className)) return *existing;
    ObjCClass* super = nullptr;
    if constexpr (requires { typename T::Super; }) super = &classFor<typename T::Super>();
    ObjCClass& cls = registerClass(T::className, super);
    if constexpr (HasPlatformMethods<T>)
        if (definesOwnPlatformMethods<T>()) T::registerMethods(cls);
    return cls;
}

// Casts a receiver to the type a method was written for, with a clear error otherwise.
template <class Self> Self& receiverAs(NSObject& receiver, std::string_view selector) {
    if (auto* self = dynamic_cast<Self*>(&receiver)) return *self;
    throw MessageError("receiver of " + std::string(selector) + " is not a " + Self::className);
}

template <class R, class... A>
R invoke(const Method& method, NSObject& receiver, std::string_view selector, A... args) {
    if (method.signature != std::type_index(typeid(R(A...))))
        throw MessageError("message " + std::string(selector) + " sent with the wrong signature");
    const auto& imp = *static_cast<const Imp<R, A...>*>(method.imp.get());
    return imp(receiver, std::forward<A>(args)...);
}

}  // namespace platform
