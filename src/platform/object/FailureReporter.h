// A reporter of failures (a crash reporter) sees every failure that ReportCurrentException reports, before
// the failure handler or the log does.
#pragma once

#include "platform/object/Failure.h"

namespace engine {

// `owner`'s reporter is called with every failure before the handler or the log, in place of any other
// reporter; clearing takes it away only when it is still `owner`'s.
void SetFailureReporter(const void* owner, FailureHandler reporter);
void ClearFailureReporter(const void* owner);

}  // namespace engine
