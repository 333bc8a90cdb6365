#pragma once
// The COM runtime in one include.

#include "com/Bstr.h"
#include "com/ClassRegistration.h"
#include "com/ComError.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/Decimal.h"
#include "com/EnumVariant.h"
#include "com/ErrorInfo.h"
#include "com/Guid.h"
#include "com/OleDate.h"
#include "com/Runtime.h"
#include "com/Types.h"
#include "com/Unknown.h"
#include "com/Variant.h"
