#pragma once
// CProfileSection: one section of the client's application profile, that is
// the registry key "Software\Zelt Software\Manager\<section>" of the current
// user. Reads never fail: a missing, mistyped or unreadable value gives the
// caller's default. Writes that cannot be stored are dropped.

#include <string>

class CProfileSection {
 public:
  explicit CProfileSection(std::string section);
  virtual ~CProfileSection() = default;

  const std::string& GetSection() const { return section_; }

  // An integer, stored as a DWORD.
  void WriteInt(int value, const std::string& name) const;
  int GetInt(const std::string& name, int defaultValue) const;
  void WriteString(const std::string& value, const std::string& name) const;
  std::string GetString(const std::string& name, const std::string& defaultValue) const;

 private:
  std::string KeyPath() const;

  std::string section_;
};
