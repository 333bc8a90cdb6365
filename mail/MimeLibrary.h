#pragma once
// GMime is initialised once per process, on first use.

namespace kvmail {

// Initialises GMime (once; safe from any thread). Never shut down: other code
// in the process may use GMime as well.
void EnsureGMime();

}  // namespace kvmail
