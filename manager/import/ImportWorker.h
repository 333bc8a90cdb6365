#pragma once
// CImportWorker: what the file import and the ODBC import share. A worker
// runs on its own thread and never touches a widget: its log lines, status
// texts, progress, the rows for the result list and its failure boxes go to
// the GUI thread through signals (the boxes block the worker until they are
// answered). It fills candidates from the parser's results, stores them in
// the result form's collection and counts what the database took as new, what
// it updated and what it refused. A stop is read at the worker's own points.

#include <QString>
#include <string>
#include <unordered_map>

#include "flow/NLFlow.h"
#include "manager/controls/ClientWorker.h"
#include "manager/controls/RecordListRows.h"

struct ParsedResume;

class CImportWorker : public CClientWorker {
  Q_OBJECT

 public:
  ~CImportWorker() override;

  int Added() const { return added_; }
  int NotStored() const { return notStored_; }

  // The Operation of a save that kept the stored candidate: his stored
  // resume is newer than the document.
  static constexpr SHORT kStoredIsNewer = 2;

  // A new candidate object; throws TextError when none can be made.
  static ComPtr<ICandidate> CreateCandidate();

 signals:
  void Logged(const QString& text, bool highlight);
  void StatusChanged(const QString& text);
  void ProgressShown(bool shown);
  // The number of steps of the progress bar, 0 .. count.
  void ProgressRange(int count);
  void Stepped();
  // A candidate the database stored as new: its row for the result list.
  void CandidateAdded(const RowTextDateText7& row);
  // A candidate this run listed whom a later resume updated: the row of item
  // data `row.itemData` shows his stored record now.
  void CandidateRowChanged(const RowTextDateText7& row);
  // A failure text for the error dialog; the worker waits until it is closed.
  void ErrorShown(const QString& text);

 protected:
  explicit CImportWorker(ComPtr<ICandidates> candidates, QObject* parent = nullptr);

  // Takes the collection's count as the first candidate's item index.
  void StartCounting();
  // The position the next stored candidate takes in the collection.
  LONG NextItemIndex() const { return itemIndex_; }
  // Sets every value the parser found, the run's time as record and receive
  // date, and adds the employment periods and skills.
  static void FillFromParser(ICandidate& candidate, const ParsedResume& resume, double salary);
  // Adds the candidate to the collection and saves it. A new one gets its
  // row in the result list and is counted as added; one the database refused
  // (Operation below 0) is logged as "<what> - not stored (<operation>)" and
  // counted, as is one older than the stored resume of its candidate
  // (kStoredIsNewer: "<what> is older than the stored resume of <name>; not
  // imported"). Gives the database's Operation.
  SHORT Store(ICandidate& candidate, const std::string& what);
  // Adds a candidate saved through another collection to this one, in its
  // turn, and reports what the database said of it as Store does.
  SHORT TakeSaved(ICandidate& candidate, const std::string& what);
  // Adds a candidate whose save failed to the collection, as Store leaves it.
  void TakeUnsaved(ICandidate& candidate);
  // The log line of a stored candidate that the save updated (Operation 0),
  // under the name the database keeps, which a correction by hand may have
  // made other than the imported one; `source` names where the update came
  // from.
  static std::string UpdatedText(ICandidate& candidate, const std::string& source);
  // The name the database keeps for the stored candidate; the imported one
  // when it cannot be read.
  static std::string StoredName(ICandidate& candidate);
  // "Imported N resume(s)" (", updated M" when some were updated), "Not
  // imported N older resume(s)" and "Not stored N resume(s)" when some were
  // older than the stored ones or refused.
  void LogCounts();
  void Log(const std::string& text, bool highlight = false);
  // Logs the text in the page's log and as an error in the daily log.
  void LogError(const std::string& text);

 private:
  // Logs, lists and counts what the database said of the candidate at `item`.
  SHORT Report(ICandidate& candidate, const std::string& what, LONG item);
  // When this run listed the updated candidate, his stored record takes the
  // place of the copy his row was listed with, and the row shows it.
  void ShowStoredInItsRow(ICandidate& candidate);
  // The candidate's stored record; null when it cannot be read.
  static ComPtr<ICandidate> ReadStored(LONG id);

  ComPtr<ICandidates> candidates_;
  LONG itemIndex_ = 0;
  std::unordered_map<LONG, LONG> listedItems_;  // candidate id -> item of the row this run listed him in
  int added_ = 0;
  int updated_ = 0;
  int older_ = 0;
  int notStored_ = 0;
};

Q_DECLARE_METATYPE(RowTextDateText7)
