// The root of every object of the platform and of the libraries. Objects are shared and reference counted
// (Ref), belong to one simulated process, and carry their runtime class (isa), through which
// messages are dispatched and classes are compared by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

template <class T> using Ref = std::shared_ptr<T>;
template <class T> using WeakRef = std::weak_ptr<T>;

namespace platform {
class ObjCClass;
class Process;
}  // namespace platform

class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    static constexpr const char* className = "NSObject";

    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject() = default;

    // Set when the process makes the object (Process::make); constructors must not use them.
    platform::ObjCClass& objcClass() const;
    platform::Process& process() const;

    // The class found by name may be absent (nullptr): then the answer is NO.
    bool isKindOfClass(const platform::ObjCClass* cls) const;
    bool isKindOfClassNamed(std::string_view name) const;
    bool respondsToSelector(std::string_view selector) const;

    // "<ClassName: 0x...>", as the platform describes an object in a format string.
    virtual std::string description() const;

    template <class T> Ref<T> ref() { return std::static_pointer_cast<T>(shared_from_this()); }
    template <class T> Ref<const T> ref() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

protected:
    // Runs once the process has made the object and bound it to its class.
    virtual void awakeInProcess() {}

private:
    friend class platform::Process;
    platform::ObjCClass* isa_ = nullptr;
};
