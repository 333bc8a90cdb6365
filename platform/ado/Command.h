#pragma once
// An ADO-shaped command. A stored procedure "msp_X" with parameters runs as
// `SELECT * FROM msp_X($1, …)` with the input parameters bound by position,
// or as `CALL msp_X($1, …)` when the server holds it as a PROCEDURE; output
// parameters are filled, in order, from the columns of the first row of the
// result (the function's or the procedure's OUT parameters).

#include <string>
#include <vector>

#include "ado/AdoTypes.h"
#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "com/Variant.h"

namespace ado {

struct Parameter {
  std::string name;  // never sent: parameters bind by position
  DataTypeEnum type = adEmpty;
  ParameterDirectionEnum direction = adParamInput;
  LONG size = 0;
  LONG attributes = 0;
  Variant value;

  // A long value given in pieces: the pieces are joined and sent as one value.
  void AppendChunk(const Variant& piece);
};

class Command {
 public:
  void SetCommandText(std::string text) { text_ = std::move(text); }
  void SetCommandType(CommandTypeEnum type) { type_ = type; }
  void SetActiveConnection(Connection* connection) { connection_ = connection; }
  std::vector<Parameter>& Parameters() { return parameters_; }

  // Runs the command. Returns the rows as a detached recordset, or nothing
  // when the command returns no rows (a function returning void). Throws
  // AdoError.
  ComPtr<IRecordset> Execute();

 private:
  std::string StatementText(std::size_t inputCount) const;
  std::string CallText(PGconn* connection, std::size_t inputCount) const;
  PGresultPtr Run(Session& session);
  void FillOutputs(const PGresult* result);

  std::string text_;
  CommandTypeEnum type_ = adCmdText;
  Connection* connection_ = nullptr;
  std::vector<Parameter> parameters_;
};

}  // namespace ado
