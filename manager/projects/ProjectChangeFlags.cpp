#include "manager/projects/ProjectChangeFlags.h"

bool g_bProjectsChanged = false;
bool g_bClientsChanged = false;
