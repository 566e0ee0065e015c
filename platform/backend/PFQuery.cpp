/*
 * Turns a class name and equality conditions into a find request on the process's client. The
 * request is built from copies of both, and the answer is decoded on a worker thread. Each stored
 * object then becomes a PFObject of the query's class, and the block hears the list and any error
 * on the main queue.
 */
#include "backend/PFQuery.h"

#include "backend/PFObject.h"
#include "backend/Parse.h"

Ref<PFQuery> PFQuery::queryWithClassName(platform::Process& process, const std::string& parseClassName) {
    return process.make<PFQuery>(parseClassName);
}

void PFQuery::findObjectsInBackgroundWithBlock(FindBlock block) {
    if (!block) return;
    const Ref<Parse> client = Parse::client(process());
    platform::Process& process = this->process();
    auto notInitialised = [block, &process] { block({}, Parse::notInitialisedError(process)); };
    if (!client) {
        process.mainQueue().async(notInitialised);
        return;
    }
    client->request<platform::BackendFindResult>(
        parseClassName_,
        [className = parseClassName_, conditions = conditions_](const ParseClientConfiguration& configuration) {
            return platform::findObjectsRequest(configuration, className, conditions);
        },
        platform::decodeFindAnswer,
        // Delivered on the main queue, which runs only while the process lives.
        [block, &process, className = parseClassName_](platform::BackendFindResult result) {
            std::vector<Ref<PFObject>> objects;
            for (platform::BackendObject& stored : result.objects)
                objects.push_back(process.make<PFObject>(className, std::move(stored)));
            // With an error the list is empty, since decodeFindAnswer drops every object whenever
            // it reports one.
            block(objects, result.error ? Parse::errorFor(process, *result.error) : nullptr);
        },
        notInitialised);
}
