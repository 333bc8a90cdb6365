#pragma once
// A failure of installing the database schema or of the server work around
// it (connecting, creating the database). The text says what failed and
// carries PostgreSQL's own message.

#include <stdexcept>

class InstallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
