/*
 * Gives the layer one set of numeric codes: a Parameter carries a type and a direction from here,
 * Command tests them to decide what is sent and what is filled, and Connection reports its state
 * with them.
 */
#pragma once
// ADO enumerations with their ADO values, as the engine's parameter lists and
// the recordsets carry them.

#include "com/Types.h"

namespace ado {

enum DataTypeEnum : SHORT {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adError = 10,
  adBoolean = 11,
  adVariant = 12,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adBinary = 128,
  adChar = 129,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

// Command compares these for equality, so a parameter marked adParamUnknown or adParamReturnValue
// is neither sent nor filled; it also takes no $n position and no result column.
enum ParameterDirectionEnum : SHORT {
  adParamUnknown = 0,
  adParamInput = 1,
  adParamOutput = 2,
  adParamInputOutput = 3,
  adParamReturnValue = 4,
};

// The values are separate bits, but Connection::State returns a single one of closed, open or
// connecting.
enum ObjectStateEnum : LONG {
  adStateClosed = 0,
  adStateOpen = 1,
  adStateConnecting = 2,
  adStateExecuting = 4,
  adStateFetching = 8,
};

enum CommandTypeEnum : LONG {
  adCmdText = 1,
  adCmdTable = 2,
  adCmdStoredProc = 4,
};

enum CursorLocationEnum : LONG {
  adUseServer = 2,
  adUseClient = 3,
};

enum ParameterAttributesEnum : LONG {
  adParamSigned = 16,
  adParamNullable = 64,
  adParamLong = 128,
};

enum PositionEnum : LONG {
  adPosUnknown = -1,
  adPosBOF = -2,
  adPosEOF = -3,
};

// ADO's own failure codes.
constexpr HRESULT adErrNoCurrentRecord = MakeHresult(0x800A0BCD);
constexpr HRESULT adErrItemNotFound = MakeHresult(0x800A0CC1);
constexpr HRESULT adErrObjectClosed = MakeHresult(0x800A0E78);
constexpr HRESULT adErrInvalidArgument = MakeHresult(0x800A0BB9);

}  // namespace ado
