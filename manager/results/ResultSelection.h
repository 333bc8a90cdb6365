#pragma once
// What the candidate pages of the result form ask of the result list: the
// candidate under the selection mark, the collection it belongs to, and the
// row texts they mirror after a change. The result list page gives it; the
// pages never reach into the list's widgets.

#include <QString>

#include "flow/NLFlow.h"

class CResultSelection {
 public:
  virtual ~CResultSelection() = default;

  // The candidate under the list's selection mark; null without a mark.
  virtual ComPtr<ICandidate> SelectedCandidate() = 0;
  // The collection the list shows; null while nothing is loaded.
  virtual ComPtr<ICandidates> ResultCollection() = 0;
  // Sets one column's text in the row under the selection mark.
  virtual void SetSelectedRowText(int column, const QString& text) = 0;
  // Reloads the internal messages page (the form's Refresh command).
  virtual void RefreshMessages() = 0;
};
