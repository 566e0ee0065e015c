/*
 * Holds a PFObject's fields locally and saves them through the process's Parse client.
 * setObjectForKey rejects a missing value. saveInBackgroundWithBlock snapshots the class name and
 * fields into a request builder; when the answer arrives, it records the store's objectId and
 * reports to the block.
 */
#include "backend/PFObject.h"

#include "backend/Parse.h"

Ref<PFObject> PFObject::objectWithClassName(platform::Process& process, const std::string& parseClassName) {
    return process.make<PFObject>(parseClassName);
}

std::optional<std::string> PFObject::objectForKey(const std::string& key) const {
    auto it = stored_.fields.find(key);
    if (it == stored_.fields.end()) return std::nullopt;
    return it->second;
}

bool PFObject::setObjectForKey(const std::optional<std::string>& value, const std::string& key) {
    if (!value) {
        process().device().log().write(3, "Parse: refusing the field \"" + key + "\" of " + parseClassName_ +
                                              " without a value");
        return false;
    }
    stored_.fields[key] = *value;
    return true;
}

void PFObject::saveInBackgroundWithBlock(SaveBlock block) {
    const Ref<Parse> client = Parse::client(process());
    const Ref<PFObject> self = ref<PFObject>();  // kept until the store has answered
    auto report = [block](bool succeeded, const Ref<NSError>& error) {
        if (block) block(succeeded, error);
    };
    // This is queued on the main queue when there is no client, so the block never runs during the
    // call itself. It is also handed to request as its last argument.
    auto notInitialised = [report, self] { report(false, Parse::notInitialisedError(self->process())); };
    if (!client) {
        process().mainQueue().async(notInitialised);
        return;
    }
    client->request<platform::BackendSaveResult>(
        parseClassName_,
        [className = parseClassName_, fields = stored_.fields](const ParseClientConfiguration& configuration) {
            return platform::createObjectRequest(configuration, className, fields);
        },
        platform::decodeCreateAnswer,
        [self, report](platform::BackendSaveResult result) {
            // Success means only that an identifier came back; the error becomes an NSError only
            // when the result carries one, and is null otherwise.
            if (result.objectId) self->stored_.objectId = *result.objectId;
            report(result.objectId.has_value(), result.error ? Parse::errorFor(self->process(), *result.error) : nullptr);
        },
        notInitialised);
}
