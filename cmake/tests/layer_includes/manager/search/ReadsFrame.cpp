// An area includes the concrete frame: refused; the frame's interface is not.
#include "manager/controls/ClientFrame.h"
#include "manager/shell/MainFrame.h"
