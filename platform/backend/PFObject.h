// An object of the backend object store: a class name and fields set by key, saved in the
// background.
#pragma once

#include "backend/RestProtocol.h"
#include "runtime/Object.h"

#include <functional>
#include <optional>
#include <string>

class NSError;

namespace platform {
class Process;
}

class PFObject : public NSObject {
public:
    static constexpr const char* className = "PFObject";
    using Super = NSObject;
    // succeeded, and the error when it did not.
    using SaveBlock = std::function<void(bool succeeded, const Ref<NSError>& error)>;

    // objectWithClassName:
    explicit PFObject(std::string parseClassName, platform::BackendObject stored = {})
        : parseClassName_(std::move(parseClassName)), stored_(std::move(stored)) {}
    static Ref<PFObject> objectWithClassName(platform::Process& process, const std::string& parseClassName);

    // The store's identifier, once saved or found; empty before.
    const std::string& objectId() const { return stored_.objectId; }
    const platform::BackendFields& fields() const { return stored_.fields; }
    std::optional<std::string> objectForKey(const std::string& key) const;
    // setObject:forKey: — a field cannot be given no value: NO, with an error line in the
    // system log, and the field stays as it was.
    bool setObjectForKey(const std::optional<std::string>& value, const std::string& key);

    // Sends the object to the store; the block hears, on the main queue, whether it was saved.
    // Without a block the outcome is not reported.
    void saveInBackgroundWithBlock(SaveBlock block);

private:
    std::string parseClassName_;
    platform::BackendObject stored_;
};
