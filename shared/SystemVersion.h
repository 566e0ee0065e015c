// The system major version, from the CoreFoundation version number: 10 from 1348.0, 9 from
// 1240.1, otherwise 0.
#pragma once

namespace tarnwick {

inline int systemMajorVersionFor(double coreFoundationVersion) {
    if (coreFoundationVersion >= 1348.0) return 10;
    if (coreFoundationVersion >= 1240.1) return 9;
    return 0;
}

}  // namespace tarnwick
