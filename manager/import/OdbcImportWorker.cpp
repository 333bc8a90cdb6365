/*
 * Runs the ODBC import on a thread of its own: run hands Import to RunWithCom, Import walks the
 * rows of the column reader, and ImportRow turns each text into a stored candidate. One parser
 * serves the whole run, so its date and tables are set up once before the loop. Failures travel as
 * exceptions and end in Fail, whichever handler takes them; the user's interruption goes the same
 * way, as a TextError.
 */
#include "manager/import/OdbcImportWorker.h"

#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/import/ImportRules.h"
#include "manager/import/OdbcColumnReader.h"
#include "manager/import/StatedDate.h"
#include "odbc/OdbcError.h"
#include "parsedresume/ParsedResume.h"

namespace {

constexpr const char* kFunction = "ServerEngine()";
constexpr const char* kInterrupted = "Import is interrupted by the user";

ComPtr<IParsings> NewParser() {
  ComPtr<IParsings> parser;
  if (FAILED(CreateInstance(CLSID_ParsingsObj, &parser)) || !parser)
    throw TextError(MessageText(Msg::FailedFunction, "m_IParsings.CreateInstance()"), 0);
  return parser;
}

}  // namespace

COdbcImportWorker::COdbcImportWorker(OdbcImportJob job, QObject* parent)
    : CImportWorker(job.candidates, parent), job_(std::move(job)) {}

// Blocks until run has returned, because the thread still uses job_ and the overrides of this
// class.
COdbcImportWorker::~COdbcImportWorker() { wait(); }

void COdbcImportWorker::run() {
  RunWithCom(
      kFunction,
      [this] {
        // An OdbcError is caught inside the body, so that it is reported with ODBC as its source;
        // the On... handlers word the other kinds of failure.
        try {
          Import();
        } catch (const OdbcError& error) {
          Fail(MessageText(Msg::PrefixSourceBracket, kFunction, "ODBC", error.what()));
        }
      },
      [this] {
        emit ProgressShown(false);
        emit StatusChanged(QString());
      });
}

void COdbcImportWorker::OnComError(const ComError& error) {
  Fail(MessageText(Msg::PrefixSourceBracket, kFunction, error.Source(), error.Description()));
}

void COdbcImportWorker::OnTextError(const TextError& error) { Fail(error.what()); }

void COdbcImportWorker::OnUnexpectedError() { Fail(MessageText(Msg::UnexpectedError, kFunction)); }

void COdbcImportWorker::Import() {
  StartCounting();
  COdbcColumnReader reader(job_.dataSource, job_.login, job_.password);
  Log("Select data from source...");
  reader.Open(job_.table, job_.field);
  // A Stop pressed during the connection or the count is answered here, before the parser is built
  // and loads its tables.
  CheckStop();
  const long count = reader.RowCount();
  emit ProgressRange(static_cast<int>(count));
  ComPtr<IParsings> parser = NewParser();
  // Open-ended periods end at the import's date.
  if (std::optional<DateParts> today = DateToParts(DateNow()))
    ThrowIfFailed(parser->setCurrentDate(static_cast<SHORT>(today->month - 1), static_cast<SHORT>(today->year)));
  Log("Loading parsing data...", true);
  ThrowIfFailed(parser->loadTables());
  emit ProgressShown(true);
  std::string text;
  for (int row = 1; reader.Next(text); ++row) {
    CheckStop();
    emit Stepped();
    emit StatusChanged(QString::fromStdString(CImportRules::ProcessText(row, static_cast<int>(count))));
    ImportRow(*parser.Get(), text, row);
  }
  LogCounts();
}

void COdbcImportWorker::CheckStop() {
  if (!StopRequested()) return;
  bool interrupt = false;
  // The answer comes back through the pointer, so the slot must have run before emit returns;
  // across threads that takes a blocking connection. With nothing connected, interrupt stays false
  // and the import goes on.
  emit AskInterrupt(&interrupt);
  if (interrupt) throw TextError(kInterrupted, 0);
  // The user chose to go on. Without this the same request would bring up the question again at
  // the next row.
  ClearStop();
}

void COdbcImportWorker::ImportRow(IParsings& parser, const std::string& text, int row) {
  // Every row is stored: a text that is no resume is not asked about.
  ThrowIfFailed(parser.loadResume(Bstr(text)));
  ComPtr<ICandidate> candidate = CreateCandidate();
  ICandidate& c = *candidate.Get();
  const ParsedResume resume = ParsedResume::ReadFrom(parser);
  FillFromParser(c, resume, CImportRules::RowSalaryOf(resume.rate.str()));
  ThrowIfFailed(c.put_ResumeText(Bstr(text)));
  // A row's resume counts as received now unless its text says when it was
  // written: a stored candidate of a newer resume is not replaced by it.
  if (std::optional<DATE> stated = CStatedDate::Of(text, DateNow())) ThrowIfFailed(c.put_ReceiveDate(*stated));
  // Two rows of one second differ by their number.
  const Bstr identifier(CImportRules::RowIdentifier(DateNow(), row));
  ThrowIfFailed(c.put_To(identifier));
  ThrowIfFailed(c.put_From(identifier));
  ThrowIfFailed(c.put_ProjectID(job_.projectId));
  ThrowIfFailed(c.put_Id(-1));
  c.put_NeedBlob(1);
  // A result of 0 is the case logged as an update; other results get no line here.
  if (Store(c, "Row " + std::to_string(row)) == 0) Log(UpdatedText(c, "this row"));
}

void COdbcImportWorker::Fail(const std::string& text) {
  // Set before ErrorShown is emitted, so that a receiver asking Failed() already gets true.
  failed_ = true;
  // The log keeps the failure and what was stored before it.
  Log(text, true);
  LogCounts();
  emit ErrorShown(QString::fromStdString(text));
}
