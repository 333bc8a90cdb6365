#pragma once
// ICandidatesReread: the candidate collection's third interface. It makes
// the collection read its stored records again, so that a list that shows
// them names what other users changed since they were read.

#include "com/Com.h"

struct ICandidatesReread : IUnknown {
  static constexpr IID iid = GUID::From("{E95E9893-2AC9-4C1A-85D3-5460C500A3E2}");
  using Base = IUnknown;

  // Forgets every stored record read so far, keeping the positions and the
  // order of the last sort: each is read from the database again, with the
  // rows around it, when it is next asked for. A record without a stored id
  // (added and not saved) is kept as it is.
  virtual HRESULT Reread() = 0;

 protected:
  ~ICandidatesReread() = default;
};
