#include "server/engine/MessageKey.h"

#include <glib.h>

#include <memory>

std::string MessageKey(std::string_view messageId, std::string_view rawMessage) {
  if (!messageId.empty()) return std::string(messageId);
  std::unique_ptr<gchar, decltype(&g_free)> digest(
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(rawMessage.data()),
                                  rawMessage.size()),
      &g_free);
  return "sha256:" + std::string(digest.get());
}
