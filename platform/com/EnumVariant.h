#pragma once
// An IEnumVARIANT over a snapshot of values: collections hand it out from
// _NewEnum, so later changes to the collection do not affect it.

#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Variant.h"

KVCOM_API ComPtr<IEnumVARIANT> MakeVariantEnumerator(std::vector<Variant> values);
