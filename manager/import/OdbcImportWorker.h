#pragma once
// The worker of the ODBC import: reads the texts of one column of one table
// of an ODBC data source and stores every row as a candidate of the chosen
// project, parsed by a parser object of the run's own, without asking about
// rows that are no resume. Stop is read before the rows and before each row,
// and asks the user first. A failure ends the run, logged with the count of
// what was stored before it.

#include <QString>
#include <string>

#include "manager/import/ImportWorker.h"
#include "parsing/KVParsing.h"

struct OdbcImportJob {
  LONG projectId = -1;
  std::string dataSource;
  std::string table;
  std::string field;
  std::string login;
  std::string password;
  ComPtr<ICandidates> candidates;
};

class COdbcImportWorker : public CImportWorker {
  Q_OBJECT

 public:
  explicit COdbcImportWorker(OdbcImportJob job, QObject* parent = nullptr);
  ~COdbcImportWorker() override;

  // True when the run ended on a failure (an interruption included).
  bool Failed() const { return failed_; }

 signals:
  // Stop was pressed: *interrupt := whether the user wants the import broken off.
  void AskInterrupt(bool* interrupt);

 protected:
  void run() override;
  // Every failure ends the run through Fail.
  void OnComError(const ComError& error) override;
  void OnTextError(const TextError& error) override;
  void OnUnexpectedError() override;

 private:
  void Import();
  // Asks when Stop was pressed; throws when the user breaks the import off.
  void CheckStop();
  void ImportRow(IParsings& parser, const std::string& text, int row);
  void Fail(const std::string& text);

  OdbcImportJob job_;
  bool failed_ = false;
};
