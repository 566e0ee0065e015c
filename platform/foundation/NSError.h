// An error as the platform hands it to a completion: a domain, a code and a description.
#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <string>

class NSError : public NSObject {
public:
    static constexpr const char* className = "NSError";
    using Super = NSObject;

    // errorWithDomain:code:userInfo: with the description as its only information.
    NSError(std::string domain, std::int64_t code, std::string localizedDescription)
        : domain_(std::move(domain)), code_(code), localizedDescription_(std::move(localizedDescription)) {}

    const std::string& domain() const { return domain_; }
    std::int64_t code() const { return code_; }
    const std::string& localizedDescription() const { return localizedDescription_; }

private:
    std::string domain_;
    std::int64_t code_;
    std::string localizedDescription_;
};
