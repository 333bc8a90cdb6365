#pragma once
// A save the database refused because the record was changed or deleted by
// another user after this copy of it was read: the user is told so in the
// database's words and may load the record again.

#include <optional>
#include <string>

class ComError;
class QWidget;

class CStaleRecord {
 public:
  // The database's text when `error` is such a refusal ("The candidate was
  // changed by another user since you opened it.", "The project was deleted
  // by another user."); nothing for any other failure.
  static std::optional<std::string> Refusal(const ComError& error);

  // Shows the refusal and asks whether to load the record again; true for
  // Yes. A deleted record is only reported, and true: what is stored now
  // should be shown.
  static bool OfferReload(QWidget* owner, const std::string& refusal);

  // For a failed save: when `error` is such a refusal, shows it as
  // OfferReload does, runs `reload` on Yes and gives true; otherwise false
  // and nothing is shown.
  template <class Reload>
  static bool Handle(QWidget* owner, const ComError& error, Reload reload) {
    const std::optional<std::string> refusal = Refusal(error);
    if (!refusal) return false;
    if (OfferReload(owner, *refusal)) reload();
    return true;
  }
};
