#pragma once
// Reading the records of an NLFlow lookup collection by position, and the
// lookup combo of the criteria pages: "Not required" (-1) first, then one
// item per record with its position in the collection as item data.

#include <QComboBox>
#include <string>
#include <utility>

#include "com/CollectionItem.h"
#include "com/Com.h"
#include "common/RecordShape.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace lookup {

inline constexpr int kNotRequiredData = -1;

// Runs `read` and gives its result; when it throws, a ComError is shown,
// anything else is reported as unexpected in `function`, and `fallback` is
// given instead.
template <typename Result, typename Read>
Result ReadOrReport(const char* function, Result fallback, Read read) {
  Result result = std::move(fallback);
  RunReported(function, [&] { result = read(); });
  return result;
}

// Where a page creates a collection, for the log line when it cannot.
struct CreationSite {
  const char* creation;  // "CreateInstance(__uuidof(...Obj))"
  const char* source;
  int line;
};

// Writes "Failed function %s. Reinstall application. File: %s, line %d."
// for the site to the error log.
void LogCreationFailure(const CreationSite& site);

// The collection, or null (logged) when it cannot be created.
template <typename Interface>
ComPtr<Interface> CreateCollection(const CLSID& clsid, const CreationSite& site) {
  ComPtr<Interface> collection;
  if (FAILED(CreateInstance(clsid, &collection))) LogCreationFailure(site);
  return collection;
}

template <typename Collection>
LONG CountOf(Collection& collection) {
  LONG count = 0;
  ThrowIfFailed(collection.get_Count(&count));
  return count;
}

inline LONG IdOf(IRecordShape& record) {
  LONG id = 0;
  ThrowIfFailed(record.get_Id(&id));
  return id;
}

inline std::string NameOf(IRecordShape& record) {
  Bstr name;
  ThrowIfFailed(record.get_Name(&name));
  return name.str();
}

inline LONG ItemOf(IRecordShape& record) {
  LONG item = 0;
  ThrowIfFailed(record.get_Item(&item));
  return item;
}

inline void StartNotRequired(QComboBox& combo) {
  combo.clear();
  combo.addItem(QString::fromStdString(LoadResString(str::kNotRequired)), kNotRequiredData);
}

// Appends one item per record of a loaded collection: its name, with its
// position (`Item`) as item data.
template <typename Record, typename Collection>
void AppendRecords(QComboBox& combo, Collection& collection) {
  const LONG count = CountOf(collection);
  for (LONG position = 0; position < count; ++position) {
    ComPtr<Record> record = ItemOf<Record>(collection, position);
    combo.addItem(QString::fromStdString(NameOf(*record.Get())), static_cast<int>(ItemOf(*record.Get())));
  }
}

// The record behind the combo's selection; null for none or "Not required".
template <typename Record, typename Collection>
ComPtr<Record> SelectedRecord(const QComboBox& combo, Collection* collection) {
  if (!collection || combo.currentIndex() < 0) return {};
  const int position = combo.currentData().toInt();
  if (position < 0) return {};
  return ItemOf<Record>(*collection, position);
}

}  // namespace lookup
