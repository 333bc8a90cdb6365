#pragma once
// The client's one resume parser, shared by the main thread and the import
// and result-page workers. Its reference tables are loaded on first use and
// reloaded when the database says they changed. One thread at a time uses
// it: a lease holds the parser's lock from the refresh to the end of the use,
// so no refresh can swap a table under a running parse.

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

#include "com/Types.h"

struct IParsings;

// The parser's tables by the ids the last-modification dates know them by:
// skills, countries, titles, companies, education subjects, education
// levels, locations, states, first names.
inline constexpr std::array<unsigned, 9> kParsingTableIds = {1, 2, 3, 4, 5, 6, 7, 8, 13};
using ParsingTableDates = std::array<DATE, kParsingTableIds.size()>;

// Positions (in kParsingTableIds) of the tables to reload: those whose
// current date is more than 0.0001 day (8.64 seconds) after the remembered one.
std::vector<std::size_t> TablesToReload(const ParsingTableDates& remembered, const ParsingTableDates& current);

class CParserLease {
 public:
  CParserLease(CParserLease&&) = default;
  ~CParserLease() = default;

  IParsings* Get() const { return parser_; }
  IParsings* operator->() const { return parser_; }

 private:
  friend CParserLease LeaseSharedParser();
  CParserLease(std::unique_lock<std::mutex> lock, IParsings* parser) : lock_(std::move(lock)), parser_(parser) {}

  std::unique_lock<std::mutex> lock_;
  IParsings* parser_;
};

// Loads or reloads the shared parser's tables, then hands the parser out
// until the lease goes. Throws TextError ("Failed function %s.") when the
// parser or the date reader cannot be created, ComError when a call fails.
// A thread holding a lease must not ask for another.
CParserLease LeaseSharedParser();

// The same refresh, without keeping the parser.
void RefreshParsingTables();

// Lets the parser go (at exit); the next lease creates and loads it again.
void ReleaseSharedParser();
