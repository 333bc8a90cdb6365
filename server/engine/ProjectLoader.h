#pragma once
// CProjectLoader: the active projects with their POP3 accounts, read from the
// database as they are stored at the moment it is made. The engine start
// reads them to report them; each e-mail session reads them again, so that a
// project made or closed while the engine runs counts from the next session.

#include <functional>
#include <string>
#include <string_view>

#include "com/Com.h"
#include "server/engine/EngineEvents.h"
#include "server/engine/ProjectTable.h"

struct IProjects;

class CProjectLoader {
 public:
  using LineSink = std::function<void(const std::string& text, engine::LineKind kind)>;

  // Loads the collection of the active projects. `prefix` starts the text of
  // a collection that cannot be made. Throws TextError and ComError.
  explicit CProjectLoader(std::string_view prefix);

  LONG Count() const { return count_; }

  // Every active project with its accounts, in the collection's order. A
  // mailbox whose stored password is not a scrambled one is left out. `line`
  // (may be empty) hears of each project, of a project without mailboxes and
  // of each mailbox left out. Throws ComError.
  CProjectTable Read(const LineSink& line = {}) const;

 private:
  ComPtr<IProjects> projects_;
  LONG count_ = 0;
};
