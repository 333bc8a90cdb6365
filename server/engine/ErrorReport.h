#pragma once
// Queues the error-report mail of a fatal report, when error reporting is on.

class CEngineContext;

namespace engine {

// Writes the last error, the time and " Server shutdown." to "Send error
// report to" into the mail queue. Best effort: a failure is one red line.
// Returns true when a report was queued.
bool QueueErrorReport(CEngineContext& context);

}  // namespace engine
