// A query of the backend object store: the objects of one class whose fields equal given values,
// found in the background.
#pragma once

#include "backend/RestProtocol.h"
#include "runtime/Object.h"

#include <functional>
#include <string>
#include <vector>

class NSError;
class PFObject;

namespace platform {
class Process;
}

class PFQuery : public NSObject {
public:
    static constexpr const char* className = "PFQuery";
    using Super = NSObject;
    // The objects found, and the error when the store could not be asked.
    using FindBlock = std::function<void(const std::vector<Ref<PFObject>>& objects, const Ref<NSError>& error)>;

    // queryWithClassName:
    explicit PFQuery(std::string parseClassName) : parseClassName_(std::move(parseClassName)) {}
    static Ref<PFQuery> queryWithClassName(platform::Process& process, const std::string& parseClassName);

    // whereKey:equalTo: — every condition must hold; a key given again takes the later value.
    void whereKeyEqualTo(const std::string& key, const std::string& value) { conditions_[key] = value; }

    // The block hears the result on the main queue; without a block nothing is asked.
    void findObjectsInBackgroundWithBlock(FindBlock block);

private:
    std::string parseClassName_;
    platform::BackendFields conditions_;
};
