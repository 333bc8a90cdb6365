/*
 * Concurrent first callers wait until the single g_mime_init call has returned.
 */
#include "mail/MimeLibrary.h"

#include <gmime/gmime.h>

#include <mutex>

namespace kvmail {

void EnsureGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

}  // namespace kvmail
