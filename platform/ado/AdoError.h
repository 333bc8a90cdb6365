#pragma once
// A failure of the database access layer: the source that reported it (the
// database server, or the ADO object that refused the call) and its text.

#include <stdexcept>
#include <string>

namespace ado {

inline constexpr const char* kServerSource = "PostgreSQL";
inline constexpr const char* kConnectionSource = "ADODB.Connection";
inline constexpr const char* kCommandSource = "ADODB.Command";
inline constexpr const char* kRecordsetSource = "ADODB.Recordset";

class AdoError : public std::runtime_error {
 public:
  // What ended a statement early, for callers that tell the user so.
  enum class Kind { kFailed, kTimedOut, kCancelled };

  AdoError(std::string source, std::string description, Kind kind = Kind::kFailed)
      : std::runtime_error(description),
        source_(std::move(source)),
        description_(std::move(description)),
        kind_(kind) {}

  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  Kind GetKind() const { return kind_; }

 private:
  std::string source_;
  std::string description_;
  Kind kind_;
};

}  // namespace ado
