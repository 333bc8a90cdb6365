/*
 * Keeps one parser for the whole process, since loading its tables is worth doing once. Each lease
 * locks it, reloads the tables whose change dates have moved on, and passes the lock on with the
 * parser. The parser and its remembered dates change only under that lock.
 */
#include "manager/controls/ParserLease.h"

#include "com/Com.h"
#include "common/MessageTable.h"
#include "flow/NLFlow.h"
#include "parsing/KVParsing.h"

namespace {

// About 8.6 seconds. With 45000.5 remembered, 45000.50005 is no change, while 45000.501 is.
constexpr double kReloadMargin = 0.0001;  // days

using TableLoader = HRESULT (IParsings::*)();
// In the order of kParsingTableIds.
constexpr std::array<TableLoader, kParsingTableIds.size()> kLoaders = {&IParsings::loadSkillsTable,
                                                                       &IParsings::loadCountryTable,
                                                                       &IParsings::loadTitlesTable,
                                                                       &IParsings::loadCompanyTable,
                                                                       &IParsings::loadEducationSubjectTable,
                                                                       &IParsings::loadEducationTable,
                                                                       &IParsings::loadLocationTable,
                                                                       &IParsings::loadStateTable,
                                                                       &IParsings::loadNamesTable};

struct SharedParser {
  std::mutex mutex;
  ComPtr<IParsings> parser;
  ParsingTableDates dates{};
};

SharedParser& Shared() {
  // Built on first use; the language makes this safe when several threads arrive together.
  static SharedParser shared;
  return shared;
}

ParsingTableDates ReadDates(ILastModi& lastModi) {
  ParsingTableDates dates{};
  for (std::size_t i = 0; i < kParsingTableIds.size(); ++i)
    ThrowIfFailed(lastModi.GetLastModi(kParsingTableIds[i], -1, &dates[i]));
  return dates;
}

// With the lock held.
void Refresh(SharedParser& shared) {
  ComPtr<ILastModi> lastModi;
  if (FAILED(CreateInstance(CLSID_LastModiObj, &lastModi)))
    throw TextError(MessageText(Msg::FailedFunction, "m_pILastModiParsing.CreateInstance()"));
  if (!shared.parser) {
    ComPtr<IParsings> parser;
    if (FAILED(CreateInstance(CLSID_ParsingsObj, &parser)))
      throw TextError(MessageText(Msg::FailedFunction, "m_IParsingsParsing.CreateInstance()"));
    ThrowIfFailed(parser->loadTables());
    shared.dates = ReadDates(*lastModi);
    // Stored last: if loading or reading the dates throws, no parser is kept and the next lease
    // starts afresh.
    shared.parser = std::move(parser);
    return;
  }
  ParsingTableDates current = ReadDates(*lastModi);
  for (std::size_t i : TablesToReload(shared.dates, current)) {
    ThrowIfFailed(((*shared.parser).*kLoaders[i])());
    // Each date is noted only after its table has loaded. When a loader throws, that table and the
    // ones after it still count as changed and are tried again at the next lease.
    shared.dates[i] = current[i];
  }
}

}  // namespace

std::vector<std::size_t> TablesToReload(const ParsingTableDates& remembered, const ParsingTableDates& current) {
  std::vector<std::size_t> tables;
  // An older current date gives a negative difference and no reload.
  for (std::size_t i = 0; i < current.size(); ++i)
    if (current[i] - remembered[i] > kReloadMargin) tables.push_back(i);
  return tables;
}

CParserLease LeaseSharedParser() {
  SharedParser& shared = Shared();
  std::unique_lock lock(shared.mutex);
  Refresh(shared);
  // The lock moves into the lease, so the raw pointer is covered by it rather than by a reference
  // of its own.
  return CParserLease(std::move(lock), shared.parser.Get());
}

// Drops the lease at once; the reloaded tables are what remains.
void RefreshParsingTables() { LeaseSharedParser(); }

void ReleaseSharedParser() {
  SharedParser& shared = Shared();
  // Waits for the lock, so a thread that still holds it must not call this. The next lease loads
  // everything anew.
  std::lock_guard lock(shared.mutex);
  shared.parser = nullptr;
  shared.dates = {};
}
