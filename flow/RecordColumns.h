#pragma once
// RecordColumns<Record>: the columns of a record class, one row per field.
// A row names the field by its interface's accessors, the result column it
// is loaded from and the save procedure's parameter it is sent as (either
// may be absent), and its kind, which decides both how the column is read
// and which parameter type is sent. One table loads a record from a result
// row and builds the save procedure's parameter list in the table's order,
// which is the order the procedure takes its parameters in:
//
//   using Columns = RecordColumns<IThing>;
//   const Columns kThingColumns{
//       Columns::Integer("ParentId", "lParent", &IThing::get_ParentId, &IThing::put_ParentId),
//       Columns::Text("Title", "Title", &IThing::get_TitleA, &IThing::put_Title),
//       Columns::OutputLong("idret")};

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"
#include "flow/Type.h"

template <class Record>
class RecordColumns {
 public:
  struct Column {
    const char* column;     // null: no result row carries the field
    const char* parameter;  // null: the save procedure does not take it
    std::function<void(IType&, ado::IRecordset*, Record&)> load;
    std::function<void(CFillBase&, IDbases*, Record&)> store;
  };
  template <class T>
  using Getter = HRESULT (Record::*)(T*);
  template <class T>
  using Setter = HRESULT (Record::*)(std::conditional_t<std::is_same_v<T, Bstr>, const Bstr&, T>);

  RecordColumns(std::initializer_list<Column> columns) : columns_(columns) {}

  // Puts every column of the table that `row` carries into `record`.
  void Load(IType& type, ado::IRecordset* row, Record& record) const {
    for (const auto& column : columns_)
      if (column.load) column.load(type, row, record);
  }

  // Appends the save procedure's parameters for `record` to `list`.
  void AddParameters(CFillBase& fill, IDbases* list, Record& record) const {
    for (const auto& column : columns_)
      if (column.store) column.store(fill, list, record);
  }

  // The table without the result columns named, for rows that lack them.
  RecordColumns Without(std::initializer_list<std::string_view> names) const {
    return Filtered([&](const Column& column) { return !Named(column, names); });
  }
  // The result columns named alone, for rows that carry only these.
  RecordColumns Only(std::initializer_list<std::string_view> names) const {
    return Filtered([&](const Column& column) { return Named(column, names); });
  }

  // A field of type T read from its column by `read` and put as it comes,
  // and sent as the value of its getter by `send`. A getter or setter that
  // fails raises its failure (a text may be read from the database on demand;
  // a record handed in by a caller may be any implementation).
  template <class T, class Read, class Send>
  static Column Field(const char* column, const char* parameter, Getter<T> get, Setter<T> put, Read read, Send send) {
    Column row{column, parameter, {}, {}};
    if (column && put)
      row.load = [column, put, read](IType& type, ado::IRecordset* rows, Record& record) {
        Check((record.*put)(read(type, column, rows)));
      };
    if (parameter && get)
      row.store = [parameter, get, send](CFillBase& fill, IDbases* list, Record& record) {
        send(fill, list, parameter, PropertyOf(record, get));
      };
    return row;
  }

  // The kinds most fields are of.
  // Any number read as a 32-bit integer; a long parameter.
  static Column Integer(const char* column, const char* parameter, Getter<LONG> get, Setter<LONG> put) {
    return Field<LONG>(column, parameter, get, put, ReadLong, SendLong);
  }
  // A 32- or 16-bit integer column, its low 16 bits; a short parameter.
  static Column SmallInt(const char* column, const char* parameter, Getter<SHORT> get, Setter<SHORT> put) {
    return Field<SHORT>(column, parameter, get, put, ReadInt<SHORT>, SendShort);
  }
  // A 32- or 16-bit integer column; a short parameter of its low 16 bits.
  static Column IntegerAsShort(const char* column, const char* parameter, Getter<LONG> get, Setter<LONG> put) {
    return Field<LONG>(column, parameter, get, put, ReadInt<LONG>, SendShort);
  }
  // 1 when the column's low 16 bits are 1, else 0; a short 1 when the field
  // is not 0, else 0.
  static Column Flag(const char* column, const char* parameter, Getter<LONG> get, Setter<LONG> put) {
    return Field<LONG>(column, parameter, get, put, ReadOne, SendFlag);
  }
  static Column Real(const char* column, const char* parameter, Getter<double> get, Setter<double> put) {
    return Field<double>(column, parameter, get, put, ReadReal, SendReal);
  }
  static Column Date(const char* column, const char* parameter, Getter<DATE> get, Setter<DATE> put) {
    return Field<DATE>(column, parameter, get, put, ReadDate, SendDate);
  }
  // The empty text for NULL; a text parameter (of the stored form, when the
  // getter gives it).
  static Column Text(const char* column, const char* parameter, Getter<Bstr> get, Setter<Bstr> put) {
    return Field<Bstr>(column, parameter, get, put, ReadText, SendText);
  }
  // A long text read in one chunk; a parameter sent in chunks.
  static Column LongText(const char* column, const char* parameter, Getter<Bstr> get, Setter<Bstr> put) {
    return Field<Bstr>(column, parameter, get, put, ReadLongText, SendChunk);
  }
  // Output parameters, sent as 0.
  static Column OutputLong(const char* parameter) {
    return {nullptr, parameter, {}, [parameter](CFillBase& fill, IDbases* list, Record&) {
              fill.AddLongValue(list, 0, parameter, CFillBase::kOutput);
            }};
  }
  static Column OutputShort(const char* parameter) {
    return {nullptr, parameter, {}, [parameter](CFillBase& fill, IDbases* list, Record&) {
              fill.AddShortValue(list, 0, parameter, CFillBase::kOutput);
            }};
  }

  // How a column is read, with the field reader's defaults for NULL and for
  // values of another type.
  static LONG ReadLong(IType& type, const char* name, ado::IRecordset* row) {
    return Read<LONG>(&IType::GetValLong, type, name, row);
  }
  template <class T>
  static T ReadInt(IType& type, const char* name, ado::IRecordset* row) {
    return Read<T>(&IType::GetValInt, type, name, row);
  }
  static LONG ReadOne(IType& type, const char* name, ado::IRecordset* row) {
    return ReadInt<SHORT>(type, name, row) == 1 ? 1 : 0;
  }
  static LONG ReadBool(IType& type, const char* name, ado::IRecordset* row) {
    return Read<LONG>(&IType::GetValBOOL, type, name, row);
  }
  static double ReadReal(IType& type, const char* name, ado::IRecordset* row) {
    return Read<double>(&IType::GetValDouble, type, name, row);
  }
  static DATE ReadDate(IType& type, const char* name, ado::IRecordset* row) {
    return Read<DATE>(&IType::GetValDate, type, name, row);
  }
  static Bstr ReadText(IType& type, const char* name, ado::IRecordset* row) {
    return Read<Bstr>(&IType::GetValField, type, name, row);
  }
  static Bstr ReadLongText(IType& type, const char* name, ado::IRecordset* row) {
    return Read<Bstr>(&IType::GetLongValField, type, name, row);
  }

  // How a parameter is sent.
  static void SendLong(CFillBase& fill, IDbases* list, const char* name, LONG value) {
    fill.AddLongValue(list, value, name, CFillBase::kInput);
  }
  static void SendShort(CFillBase& fill, IDbases* list, const char* name, LONG value) {
    fill.AddShortValue(list, static_cast<SHORT>(value), name, CFillBase::kInput);
  }
  static void SendFlag(CFillBase& fill, IDbases* list, const char* name, LONG value) {
    SendShort(fill, list, name, value != 0 ? 1 : 0);
  }
  static void SendReal(CFillBase& fill, IDbases* list, const char* name, double value) {
    fill.AddDblValue(list, value, name, CFillBase::kInput);
  }
  static void SendDate(CFillBase& fill, IDbases* list, const char* name, DATE value) {
    fill.AddDATEValue(list, value, name, CFillBase::kInput);
  }
  static void SendText(CFillBase& fill, IDbases* list, const char* name, const Bstr& value) {
    fill.AddBSTRValue(list, value, name, CFillBase::kInput);
  }
  static void SendChunk(CFillBase& fill, IDbases* list, const char* name, const Bstr& value) {
    fill.AddChunkValue(list, value, name, CFillBase::kInput);
  }

 private:
  RecordColumns() = default;

  template <class T>
  static T Read(void (IType::*reader)(const char*, ado::IRecordset*, T*), IType& type, const char* name,
                ado::IRecordset* row) {
    T value{};
    (type.*reader)(name, row, &value);
    return value;
  }

  static bool Named(const Column& column, std::initializer_list<std::string_view> names) {
    return column.column && std::find(names.begin(), names.end(), std::string_view(column.column)) != names.end();
  }
  template <class Keep>
  RecordColumns Filtered(Keep keep) const {
    RecordColumns kept;
    for (const auto& column : columns_)
      if (keep(column)) kept.columns_.push_back(column);
    return kept;
  }

  std::vector<Column> columns_;
};
