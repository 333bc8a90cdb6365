#pragma once
// LookupCollection<Derived, I>: a reference table whose records carry
// synonym lists (companies, countries, titles, education levels and
// subjects, first names, master skills).
//
// One query loads records and synonyms together: one row per synonym with
// the record's "id" and "name" and the synonym's "id_syn" and "name_syn",
// the rows of a record adjacent; a record without synonyms comes as one row
// without a synonym id. A save sends each record by its New, Edit and Del
// flags (SaveFlagged) and then, when ChanchedChild is set, its synonym list
// under the record's id; ChanchedChild is cleared only when the list saved.
//
// A table kept by industry loads the records of one industry, and each
// record it loads carries that industry in IndustryId.
//
// Derived gives, besides what FlowCollection asks for:
//   Record, Synonym                 the record and synonym classes a load makes
//   kProcedures                     the record's delete and insert-or-update procedures
//   kSynonyms                       the record interface's synonym-list getter
//   kSynonymsCall                   how a failure without description names the list's save
//   AddOwnFields(in, record)        appends the parameters after "id" (the name included)
// and may give ReadOwnColumns(row, record) to set further fields on a load
// and kSynonymsFollowRecord to save the synonyms of every saved record.

#include <functional>
#include <new>
#include <optional>

#include "flow/RecordFlags.h"
#include "flow/lookup/FlowCollection.h"
#include "flow/lookup/GroupedRows.h"

template <class Derived, class Interface>
class LookupCollection : public FlowCollection<Derived, Interface> {
 public:
  static constexpr bool kSynonymsFollowRecord = false;

  // Saves every record in order / the record at position i.
  HRESULT Update() override {
    return this->SaveAll(this->MethodName("Update()").c_str(), [this](DbMethod& db, LONG i) { SaveRecord(db, i); });
  }
  HRESULT UpdateItem(LONG i) override { return SaveTableItem(this->MethodName("UpdateItem()").c_str(), i); }

  template <class Record>
  void ReadOwnColumns(ado::IRecordset*, Record&) {}

 protected:
  // Replaces the content with the rows of `procedure`, which takes the
  // industry as "lIndustryId" when one is given.
  [[nodiscard]] HRESULT LoadTable(const char* method, const char* procedure,
                                  std::optional<LONG> industry = std::nullopt) {
    using Record = typename Derived::Record;
    ComPtr<typename Record::SynonymsInterface> synonyms;  // the list of the record read last
    GroupedRows rows(
        this->type_, "id_syn",
        [&](ado::IRecordset* row, LONG id) {
          auto record = NewObject<Record>();
          Bstr name;
          this->type_.GetValField("name", row, &name);
          record->put_Id(id);
          record->put_Item(this->Size());
          record->put_Name(name);
          if constexpr (requires { record->put_IndustryId(0); }) record->put_IndustryId(industry.value_or(0));
          this->Self().ReadOwnColumns(row, *record.Get());
          this->Add(record.Get());
          synonyms = record->Synonyms();
        },
        [&](ado::IRecordset* row, LONG synonymId, LONG position) {
          AddSynonym(row, synonymId, position, *synonyms.Get());
        });
    std::function<void(IDbases*)> inputs;
    if (industry)
      inputs = [this, value = *industry](IDbases* in) {
        this->fill_.AddLongValue(in, value, "lIndustryId", CFillBase::kInput);
      };
    return this->LoadRows(method, procedure, inputs, [&](ado::IRecordset* row, LONG) { rows.Read(row); });
  }

  // Saves the record at `index`.
  [[nodiscard]] HRESULT SaveTableItem(const char* method, LONG index) {
    return this->SaveItem(method, index, [this](DbMethod& db, LONG i) { SaveRecord(db, i); });
  }

 private:
  template <class List>
  void AddSynonym(ado::IRecordset* row, LONG id, LONG position, List& list) {
    auto synonym = NewObject<typename Derived::Synonym>();
    Bstr name;
    this->type_.GetValField("name_syn", row, &name);
    synonym->put_Item(position);
    synonym->put_Id(id);
    synonym->put_Name(name);
    Check(list.Add(synonym.Get()));
  }

  void SaveRecord(DbMethod& db, LONG index) {
    auto record = this->template RecordOf<typename Derived::Record::RecordInterface>(index);
    RecordFlags flags = RecordFlags::Of(*record.Get());
    LONG parent = SaveFlagged(db, this->fill_, *record.Get(), Derived::kProcedures,
                              [&](IDbases* in) { this->Self().AddOwnFields(in, *record.Get()); });
    if (!flags.changedChild && !(Derived::kSynonymsFollowRecord && flags.Flagged())) return;
    ComPtr<IDispatch> list;
    Check((record.Get()->*Derived::kSynonyms)(list.GetAddressOf()));
    // A record without a synonym list (a country's replaced by another object) has none to save.
    if (auto synonyms = QueryTo<typename Derived::Record::SynonymsInterface>(list.Get()))
      SaveChildList(*synonyms.Get(), parent, Derived::kSynonymsCall);
    Check(record->put_ChanchedChild(0));
  }
};
