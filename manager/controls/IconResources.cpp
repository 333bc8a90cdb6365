#include "manager/controls/IconResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitIcons() { Q_INIT_RESOURCE(icons); }

void RegisterIconResources() {
  static const bool registered = (InitIcons(), true);
  (void)registered;
}
