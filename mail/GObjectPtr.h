#pragma once
// Owning pointers for the GLib and GMime objects the library works with.

// The COM types first: GLib's TRUE and FALSE macros would break their
// constants (the order is kept out of the formatter's include sorting).
// clang-format off
#include "com/Types.h"

#include <glib-object.h>
#include <glib.h>
// clang-format on

#include <memory>

namespace kvmail {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFreeDeleter {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct GDateTimeUnref {
  void operator()(GDateTime* date) const { g_date_time_unref(date); }
};

// Holds one reference to a GObject (GMimeMessage, GMimeStream, ...).
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A string or buffer that GLib allocated.
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

using GDateTimePtr = std::unique_ptr<GDateTime, GDateTimeUnref>;

// Adds a reference to an object the caller does not own.
template <class T>
GObjectPtr<T> Retain(T* object) {
  if (object) g_object_ref(object);
  return GObjectPtr<T>(object);
}

}  // namespace kvmail
