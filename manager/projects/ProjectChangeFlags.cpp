/*
 * Defines both flags; projects start as changed, clients as unchanged.
 */
#include "manager/projects/ProjectChangeFlags.h"

bool g_bProjectsChanged = true;
bool g_bClientsChanged = false;
