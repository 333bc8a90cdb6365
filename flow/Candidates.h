#pragma once
// CCandidates (CandidatesObj): candidates loaded by several selections and by
// the criteria search, the duplicate check of incoming messages, and the
// saving of whole candidates with their file, employments and skills.
// The criteria search keeps only the ids it found: Count is the whole
// result, and a record's row is read, with the rows around it, when the
// record is first asked for; such a result is sorted by a column of the
// result list in the database (ICandidatesOrder). Its records are read again
// from the database on demand after ICandidatesReread.

#include <vector>

#include "common/CollectionBase.h"
#include "flow/CandidateInterfaces.h"
#include "flow/CandidatesOrder.h"
#include "flow/CandidatesReread.h"
#include "flow/FillBase.h"
#include "flow/RecordColumns.h"
#include "flow/Type.h"

class ChangeSink;
class DbMethod;

class CCandidates : public ComObjectRoot,
                    public CollectionBase<ICandidates>,
                    public ICandidatesOrder,
                    public ICandidatesReread,
                    public SupportErrorInfoFor<ICandidates> {
 public:
  using Interfaces = InterfaceList<ICandidates, ICandidatesOrder, ICandidatesReread, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Candidates.1";

  HRESULT Init(LONG lProject, const Bstr& FirstName, SHORT shAccuracyFirstName, const Bstr& LastName,
               SHORT shAccuracyLastName, const Bstr& EduLevel, const Bstr& KeyWord1, const Bstr& KeyWord2,
               const Bstr& KeyWord3, const Bstr& KeyWord4, const Bstr& Company, const Bstr& Location,
               const Bstr& States, const Bstr& Title, const Bstr& EduSubj, SHORT iTotalExperience, SHORT iLogicExp,
               SHORT iAverage, SHORT iLogicAverage, SHORT iAdvance, SHORT iExpLocation, SHORT iPeriod, LONG lSalary,
               SHORT shLogicSalary, SHORT shStatus, LONG lRecruter, const Bstr& bstrJobTitle, SHORT shAccuracyJobTitle,
               SHORT shBlackList, IDispatch* pCandidateSkills) override;
  HRESULT Update() override;
  HRESULT CheckOne(const Bstr& From, const Bstr& To, const Bstr& MsgDate, const Bstr& MessID, LONG* pVal) override;
  HRESULT SelReparsing(DATE d1, LONG ProjectID, LONG lCandidateId) override;
  HRESULT GetRecordsForReparsing(DATE d1, LONG ProjectID, LONG* pVal) override;
  HRESULT UpdateOneResume(LONG lId) override;
  HRESULT DeleteOne(LONG lId) override;
  HRESULT UpdateStatus(LONG lItem, LONG lUserId) override;
  HRESULT ResetContent() override;
  HRESULT UpdateItem(LONG lItem) override;
  HRESULT InitOne(LONG lId) override;
  HRESULT InitPending(LONG lUserId, SHORT shStatus) override;
  HRESULT InitSubmit(LONG lUserId, SHORT shStatus) override;
  HRESULT InitWork(LONG lUserId) override;
  HRESULT InitLastResume(LONG lProject) override;

  // Collection members that read the rows of found ids on demand.
  HRESULT Item(const Variant& index, Variant* item) override;
  HRESULT Add(IDispatch* record) override;
  HRESULT Remove(LONG index) override;
  HRESULT Clear() override;
  HRESULT Swap(LONG index, LONG index2) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;

  // ICandidatesOrder
  HRESULT OrderBy(LONG column, VARIANT_BOOL ascending, const std::vector<LONG>& positions,
                  std::vector<LONG>* order) override;

  // ICandidatesReread
  HRESULT Reread() override;

  // Rows read at once for a record not read yet.
  static constexpr LONG kPageSize = 100;

 private:
  using CandidateColumns = RecordColumns<ICandidate>;
  // Empties the collection and adds one candidate per row of the procedure,
  // run with the input list `makeInput` gives (none when it gives null).
  template <class MakeInput>
  [[nodiscard]] HRESULT LoadRows(const char* method, const char* procedure, const CandidateColumns& columns,
                                 MakeInput makeInput);
  void ReadRows(DbMethod& db, const char* procedure, IDbases* in, const CandidateColumns& columns);
  ComPtr<ICandidate> CandidateRow(ado::IRecordset* row, LONG position, const CandidateColumns& columns);
  void AddCandidateRow(ado::IRecordset* row, LONG position, const CandidateColumns& columns);
  // Reads the record's status and recruiter names again from the database,
  // so that whatever shows the record (the list, an export) names a change
  // just stored.
  void ReadStoredNames(ICandidate& record);
  // Saves the record at a position, in one transaction with its children.
  // With `always` a record without flags still has its children saved.
  void Save(DbMethod& db, LONG index, bool always);
  // Stores the flagged record `record` (id `id`) with its file, periods and
  // skills in one call; the record takes the names of its manager and
  // recruiter from the stored row.
  void SaveInOneCall(DbMethod& db, const ComPtr<ICandidate>& record, LONG id, ChangeSink& changes);
  // Stores the flagged periods and skills of the stored, unflagged record
  // `record` (id `id`) in one call, refused when the record changed since
  // it was read; nothing is sent when none is flagged.
  void SaveChildrenInOneCall(DbMethod& db, const ComPtr<ICandidate>& record, LONG id, ChangeSink& changes);
  ComPtr<ICandidate> CandidateAt(LONG index, const char* method);
  void FillSkillTemp(IDispatch* skillsObject, DbMethod& db);
  // Reads the rows of the page holding this position, when its record is
  // not read yet; a found id no longer stored gets a record with only its id.
  void LoadPageOf(LONG index);
  // The positions of the page holding this one: pages of the last order
  // the result was sorted in, else of the collection's own order.
  std::vector<LONG> PageOf(LONG index) const;
  void LoadAll();
  void ForgetReadingOrder();

  // The found ids by position while the collection is read on demand; empty otherwise.
  std::vector<LONG> foundIds_;
  // The positions in the order of the last sort, and each position's place
  // in it (-1 for one the sort was not given); empty when not sorted.
  std::vector<LONG> readingOrder_;
  std::vector<LONG> readingPlace_;

  IType type_;
  CFillBase fill_;
};
