#pragma once
// CComponentVersions: every deliverable of the system with the version text it
// reports about itself. Each library is asked through its own version object,
// created for the one question and released at once, so the list also shows
// which libraries are registered: "Not installed" when the object cannot be
// created, "Unknown version" when its version call fails.

#include <string>

class CComponentVersions {
 public:
  CComponentVersions();
  virtual ~CComponentVersions() = default;

  // Eight lines joined by "\r\n", none after the last; see the source.
  std::string GetList() const;

  std::string GetClientVersion() const;
  std::string GetEngineVersion() const;
  std::string GetConvertVersion() const;
  std::string GetFlowVersion() const;
  std::string GetMailVersion() const;
  std::string GetParsingVersion() const;
  std::string GetOdbcVersion() const;
  std::string GetDmoVersion() const;

  // The module names, with the trailing blanks they are listed with.
  const std::string& GetClientName() const { return client_; }
  const std::string& GetConvertName() const { return convert_; }
  const std::string& GetFlowName() const { return flow_; }
  const std::string& GetParsingName() const { return parsing_; }
  const std::string& GetMailName() const { return mail_; }
  const std::string& GetEngineName() const { return engine_; }
  const std::string& GetOdbcName() const { return odbc_; }
  const std::string& GetDmoName() const { return dmo_; }

 private:
  std::string client_;
  std::string convert_;
  std::string flow_;
  std::string parsing_;
  std::string mail_;
  std::string engine_;
  std::string odbc_;
  std::string dmo_;
};

// The client's own version text, also the first line of its daily log.
inline constexpr const char* kClientVersion = "Version 3.41. Last build on 04/01/11";
