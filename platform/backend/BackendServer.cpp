/*
 * Serves a small object store for hosted applications out of one property-list file, which every
 * call loads whole under mutex_ and every change saves whole. Each request first passes reach: the
 * network flag, a matching server address, then the application's client key, with any failure
 * written into the result's error. find filters one class's objects by exact field matches. create
 * appends an object under a fresh zero-padded id drawn from the file's counter.
 */
#include "backend/BackendServer.h"

#include "foundation/FileSystem.h"
#include "foundation/PropertyList.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// Object identifiers count up, so that their order is the order of saving.
std::string objectIdFor(unsigned long long number) {
    char text[32];
    // Padded to ten digits, 7 gives 0000000007, so string order matches number order while numbers
    // have at most ten digits.
    std::snprintf(text, sizeof text, "%010llu", number);
    return text;
}

std::vector<BackendObject> readObjects(const PlistDictionaryView& byId) {
    std::vector<BackendObject> objects;
    for (const std::string& objectId : byId.keys()) {
        auto stored = byId.dictionaryValue(objectId);
        // Entries that are not dictionaries, and fields that are not strings, are dropped.
        if (!stored) continue;
        BackendObject object{objectId, {}};
        for (const std::string& field : stored->keys())
            if (auto value = stored->stringValue(field)) object.fields.emplace(field, *value);
        objects.push_back(std::move(object));
    }
    return objects;
}

PlistDictionary writeObjects(const std::vector<BackendObject>& objects) {
    PlistDictionary byId;
    for (const BackendObject& object : objects) {
        PlistDictionary fields;
        for (const auto& [field, value] : object.fields) fields.setString(field, value);
        byId.setDictionary(object.objectId, fields);
    }
    return byId;
}

}  // namespace

BackendServer::Store BackendServer::load() const {
    Store store;
    // No file gives an empty store, and its empty server address makes reach refuse every request.
    auto file = PlistDictionary::readFromFile(files_.resolve(kStorePath));
    if (!file) return store;
    store.serverAddress = file->stringValue("serverAddress").value_or("");
    // Without the key, the counter keeps the Store's own starting value.
    if (file->contains("nextObjectNumber"))
        store.nextObjectNumber = static_cast<unsigned long long>(file->integerValue("nextObjectNumber"));
    auto applications = file->dictionaryValue("applications");
    if (!applications) return store;
    for (const std::string& applicationId : applications->keys()) {
        auto stored = applications->dictionaryValue(applicationId);
        if (!stored) continue;
        // An application is kept even when its entry has no classes.
        HostedApplication& application = store.applications[applicationId];
        application.clientKey = stored->stringValue("clientKey").value_or("");
        auto classes = stored->dictionaryValue("classes");
        if (!classes) continue;
        for (const std::string& className : classes->keys())
            if (auto byId = classes->dictionaryValue(className))
                application.classes[className] = readObjects(*byId);
    }
    return store;
}

void BackendServer::save(const Store& store) const {
    PlistDictionary file;
    file.setString("serverAddress", store.serverAddress);
    file.setInteger("nextObjectNumber", static_cast<long long>(store.nextObjectNumber));
    PlistDictionary applications;
    for (const auto& [applicationId, application] : store.applications) {
        PlistDictionary stored;
        stored.setString("clientKey", application.clientKey);
        PlistDictionary classes;
        for (const auto& [className, objects] : application.classes)
            classes.setDictionary(className, writeObjects(objects));
        stored.setDictionary("classes", classes);
        applications.setDictionary(applicationId, stored);
    }
    file.setDictionary("applications", applications);
    const auto path = files_.resolve(kStorePath);
    std::error_code ignored;
    // Parent directories are created first; a failure to create them is not reported.
    std::filesystem::create_directories(path.parent_path(), ignored);
    file.writeToFile(path, true);
}

BackendServer::HostedApplication* BackendServer::reach(Store& store,
                                                      const BackendCredentials& credentials,
                                                      std::optional<BackendError>& error) const {
    // Checks run in order (offline, then address, then key), so an offline call reports a
    // connection failure whatever its credentials.
    if (!networkOn_.load()) {
        error = BackendError{kBackendConnectionFailed, "The Internet connection appears to be offline."};
        return nullptr;
    }
    // An empty stored address refuses even a request whose address is empty too.
    if (store.serverAddress.empty() || credentials.serverAddress != store.serverAddress) {
        error = BackendError{kBackendConnectionFailed, "Could not connect to the server."};
        return nullptr;
    }
    auto it = store.applications.find(credentials.applicationId);
    // An unknown application and a wrong key give the same unauthorized error.
    if (it == store.applications.end() || it->second.clientKey != credentials.clientKey) {
        error = BackendError{kBackendUnauthorized, "unauthorized"};
        return nullptr;
    }
    // Points into the caller's store, so it is good only while that copy lives, and it is saved
    // only if the caller saves it.
    return &it->second;
}

BackendFindResult BackendServer::find(const BackendCredentials& credentials,
                                      const std::string& className, const BackendFields& conditions) {
    // Each call holds the lock from load to return, so concurrent creates never hand out the same
    // number.
    std::lock_guard lock(mutex_);
    Store store = load();
    BackendFindResult result;
    HostedApplication* application = reach(store, credentials, result.error);
    if (!application) return result;
    auto objects = application->classes.find(className);
    // An unknown class gives no objects and no error.
    if (objects == application->classes.end()) return result;
    for (const BackendObject& object : objects->second) {
        // Empty conditions match every object; otherwise every condition needs an exact string
        // match.
        const bool matches = std::all_of(conditions.begin(), conditions.end(), [&](const auto& condition) {
            auto field = object.fields.find(condition.first);
            return field != object.fields.end() && field->second == condition.second;
        });
        if (matches) result.objects.push_back(object);
    }
    return result;
}

BackendSaveResult BackendServer::create(const BackendCredentials& credentials,
                                        const std::string& className, const BackendFields& fields) {
    std::lock_guard lock(mutex_);
    Store store = load();
    BackendSaveResult result;
    HostedApplication* application = reach(store, credentials, result.error);
    if (!application) return result;
    // Post-increment: with a counter of 7 the object gets 0000000007 and the file keeps 8.
    BackendObject object{objectIdFor(store.nextObjectNumber++), fields};
    application->classes[className].push_back(object);
    save(store);
    result.object = std::move(object);
    return result;
}

bool BackendServer::answers(const std::string& url) const {
    // Offline answers false without taking the lock or reading the file.
    if (!networkOn_.load()) return false;
    std::lock_guard lock(mutex_);
    const std::string address = load().serverAddress;
    // A plain prefix test on the stored address.
    return !address.empty() && url.starts_with(address);
}

void BackendServer::setServerAddress(const std::string& address) {
    std::lock_guard lock(mutex_);
    Store store = load();
    store.serverAddress = address;
    save(store);
}

void BackendServer::hostApplication(const std::string& applicationId, const std::string& clientKey) {
    std::lock_guard lock(mutex_);
    Store store = load();
    // Adds the application or changes its key, keeping its objects.
    store.applications[applicationId].clientKey = clientKey;
    save(store);
}

HostedObjects BackendServer::hostedObjects() const {
    std::lock_guard lock(mutex_);
    HostedObjects result;
    // Each application's classes come from one fresh load, with the client keys dropped.
    for (auto& [applicationId, application] : load().applications)
        result[applicationId] = std::move(application.classes);
    return result;
}

}  // namespace platform
