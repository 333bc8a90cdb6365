// The shell includes the areas it puts together.
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
