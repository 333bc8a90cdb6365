// A test drives its module from above.
#include "manager/shell/MainFrame.h"
