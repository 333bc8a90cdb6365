/*
 * Fills candidates from parser results, stores them and keeps the run's counts. StartCounting()
 * has to come first, because it sets the item index that each later addition moves on by one.
 * Store() and TakeSaved() both end in Report(), which sorts a candidate by its Operation into
 * refused, updated, older or new. LogCounts() then turns the four totals into the closing lines.
 */
#include "manager/import/ImportWorker.h"

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/import/ImportRules.h"
#include "manager/results/ResultRow.h"
#include "parsedresume/ParsedResume.h"

CImportWorker::CImportWorker(ComPtr<ICandidates> candidates, QObject* parent)
    : CClientWorker(parent), candidates_(std::move(candidates)) {
  // A signal queued to another thread carries copies of its arguments, and for that Qt has to know
  // the row type.
  qRegisterMetaType<RowTextDateText7>();
}

// Blocks until the thread has ended, so that the collection and the counters outlive the code that
// uses them.
CImportWorker::~CImportWorker() { wait(); }

void CImportWorker::StartCounting() {
  // Items already in the collection keep their places: with 5 there, the first candidate of this
  // run becomes item 5.
  itemIndex_ = candidates_ ? ValueOf(*candidates_.Get(), &ICandidates::get_Count) : 0;
  listedItems_.clear();
  added_ = 0;
  updated_ = 0;
  older_ = 0;
  notStored_ = 0;
}

ComPtr<ICandidate> CImportWorker::CreateCandidate() {
  ComPtr<ICandidate> candidate;
  if (FAILED(CreateInstance(CLSID_CandidateObj, &candidate)) || !candidate)
    throw TextError(MessageText(Msg::FailedFunction, "m_pICandidate.CreateInstance()"), 0);
  return candidate;
}

// Some values go into properties of another name: county into Location, contract into Consultant,
// institution into EducationLocation and workAuthorisation into EmploymentLocation.
void CImportWorker::FillFromParser(ICandidate& c, const ParsedResume& resume, double salary) {
  ThrowIfFailed(c.put_Email(resume.email));
  ThrowIfFailed(c.put_Phone(resume.phone));
  ThrowIfFailed(c.put_Salary(salary));
  ThrowIfFailed(c.put_FirstName(resume.firstName));
  ThrowIfFailed(c.put_LastName(resume.lastName));
  ThrowIfFailed(c.put_Name(Bstr(resume.firstName.str() + " " + resume.lastName.str())));
  ThrowIfFailed(c.put_BeginOffset(resume.educationBegin));
  ThrowIfFailed(c.put_EndOffset(resume.educationEnd));
  ThrowIfFailed(c.put_EducationLevel(resume.educationLevel));
  ThrowIfFailed(c.put_EducationSubject(resume.educationSubject));
  ThrowIfFailed(c.put_Location(resume.county));
  ThrowIfFailed(c.put_RState(resume.residenceState));
  ThrowIfFailed(c.put_EmploymentStates(resume.employmentStates));
  ThrowIfFailed(c.put_Consultant(resume.contract));
  ThrowIfFailed(c.put_EducationLocation(resume.institution));
  ThrowIfFailed(c.put_EmploymentLocation(resume.workAuthorisation));
  ThrowIfFailed(c.put_TotalExperience(resume.experience));
  ThrowIfFailed(c.put_AverageJobTenure(resume.tenure));
  ThrowIfFailed(c.put_New(1));
  // Read once, so that the record date and the receive date are equal.
  const DATE now = DateNow();
  ThrowIfFailed(c.put_DateRecord(now));
  ThrowIfFailed(c.put_ReceiveDate(now));
  AddEmployments(c, resume.periods, "");
  AddSkills(c, resume.skills, "");
}

SHORT CImportWorker::Store(ICandidate& c, const std::string& what) {
  ThrowIfFailed(candidates_->Add(&c));
  // The candidate is saved by its position in the collection, so Add has to come first.
  ThrowIfFailed(candidates_->UpdateItem(itemIndex_));
  // The candidate stays in the collection whatever the database said.
  return Report(c, what, itemIndex_++);
}

SHORT CImportWorker::TakeSaved(ICandidate& c, const std::string& what) {
  ThrowIfFailed(candidates_->Add(&c));
  return Report(c, what, itemIndex_++);
}

// The index moves on as for a stored candidate, but Report() is not called: nothing is logged,
// listed or counted here.
void CImportWorker::TakeUnsaved(ICandidate& c) {
  ThrowIfFailed(candidates_->Add(&c));
  ++itemIndex_;
}

std::string CImportWorker::UpdatedText(ICandidate& c, const std::string& source) {
  return "Record for " + CImportRules::Shown(StoredName(c)) + " exists in database and was updated from " + source;
}

std::string CImportWorker::StoredName(ICandidate& c) {
  // Else the line names the candidate as the import gave him.
  const ComPtr<ICandidate> stored = ReadStored(ValueOf(c, &IRecordShape::get_Id));
  return TextOf(stored ? *stored.Get() : c, &ICandidate::get_Name);
}

// Reads into a collection of its own, so candidates_ is left alone. A ComError and an empty result
// both give null; other exceptions go on to the caller.
ComPtr<ICandidate> CImportWorker::ReadStored(LONG id) {
  try {
    ComPtr<ICandidates> stored;
    ThrowIfFailed(CreateInstance(CLSID_CandidatesObj, &stored));
    ThrowIfFailed(stored->InitOne(id));
    if (ValueOf(*stored.Get(), &ICandidates::get_Count) > 0) return ItemOf<ICandidate>(*stored.Get(), 0);
  } catch (const ComError&) {
    // Told as a candidate that cannot be read.
  }
  return nullptr;
}

// Without a row from this run, or without a readable record, nothing changes. Otherwise the
// remembered item serves both as the place in the collection and as the row's item data, which
// keeps the two matched.
void CImportWorker::ShowStoredInItsRow(ICandidate& c) {
  const auto listed = listedItems_.find(ValueOf(c, &IRecordShape::get_Id));
  if (listed == listedItems_.end()) return;
  const ComPtr<ICandidate> stored = ReadStored(listed->first);
  if (!stored) return;
  PutInPlace(*candidates_.Get(), listed->second, *stored.Get());
  emit CandidateRowChanged(NewCandidateRow(*stored.Get(), static_cast<DWORD>(listed->second)));
}

SHORT CImportWorker::Report(ICandidate& c, const std::string& what, LONG item) {
  const SHORT operation = ValueOf(c, &ICandidate::get_Operation);
  if (operation < 0) {
    ++notStored_;
    Log(what + " - not stored (" + std::to_string(operation) + ")");
    return operation;
  }
  // The updated candidate keeps the place it took in the collection but gets no row of its own.
  if (operation == 0) {
    ++updated_;
    ShowStoredInItsRow(c);
    return operation;
  }
  if (operation == kStoredIsNewer) {
    ++older_;
    Log(what + " is older than the stored resume of " + CImportRules::Shown(StoredName(c)) + "; not imported");
    return operation;
  }
  // Whatever is left, such as an Operation of 1, counts as new. The id is remembered so that a
  // later update of the same candidate finds this row.
  listedItems_[ValueOf(c, &IRecordShape::get_Id)] = item;
  emit CandidateAdded(NewCandidateRow(c, static_cast<DWORD>(item)));
  ++added_;
  return operation;
}

void CImportWorker::LogCounts() {
  // Written even when the run stored nothing; the two lines after it appear only for counts above
  // zero.
  Log(CImportRules::ImportedText(added_, updated_), true);
  if (older_ > 0) Log(CImportRules::OlderText(older_), true);
  if (notStored_ > 0) Log(CImportRules::NotStoredText(notStored_), true);
}

void CImportWorker::Log(const std::string& text, bool highlight) {
  emit Logged(QString::fromStdString(text), highlight);
}

void CImportWorker::LogError(const std::string& text) {
  Log(text);
  // Without a daily log the text still reaches the page's log.
  if (g_pLogFile) g_pLogFile->WriteError(text);
}
