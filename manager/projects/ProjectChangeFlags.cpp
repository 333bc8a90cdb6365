#include "manager/projects/ProjectChangeFlags.h"

int g_bProjectsChanged = 1;
bool g_bClientsChanged = false;
