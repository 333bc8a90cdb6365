/*
 * Members initialise in declaration order, since each needs the one before.
 */
#include "RegistryScope.h"

RegistryScope::RegistryScope()
    : folder_("kvregistry"), path_(folder_.Join("registry.reg")), variable_("KV_REGISTRY", path_) {}
