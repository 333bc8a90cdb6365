#pragma once
// CComponentVersions: every module of this installation, the running program
// and the libraries of the system, named by its file as installed here and
// with the version text it reports about itself, dated by the build of that
// file (CModuleFile). Each library is asked through its own version object,
// created for the one question and released at once, so the list also shows
// which libraries are registered: "Not installed" when the object cannot be
// created, "Unknown version" when its version call fails. A library that is
// not registered is named by the file it is built as.

#include <optional>
#include <string>

#include "com/Com.h"

// The client's own version text, also the first line of its daily log.
inline constexpr const char* kClientVersion = "Version 3.41. Last build on 04/01/11";

class CComponentVersions {
 public:
  // `programVersion`: the version text of the running program.
  explicit CComponentVersions(std::string programVersion = kClientVersion);
  virtual ~CComponentVersions() = default;

  // One line "<file> - <version>" per module, joined by "\r\n", none after
  // the last: the program, then the database engine, conversion,
  // data-object, mail, parsing, ODBC browsing and server-list libraries.
  std::string GetList() const;

  std::string GetClientVersion() const;
  std::string GetEngineVersion() const;
  std::string GetConvertVersion() const;
  std::string GetFlowVersion() const;
  std::string GetMailVersion() const;
  std::string GetParsingVersion() const;
  std::string GetOdbcVersion() const;
  std::string GetDmoVersion() const;

  // The modules' file names.
  const std::string& GetClientName() const { return client_.name; }
  const std::string& GetConvertName() const { return convert_.name; }
  const std::string& GetFlowName() const { return flow_.name; }
  const std::string& GetParsingName() const { return parsing_.name; }
  const std::string& GetMailName() const { return mail_.name; }
  const std::string& GetEngineName() const { return engine_.name; }
  const std::string& GetOdbcName() const { return odbc_.name; }
  const std::string& GetDmoName() const { return dmo_.name; }

 private:
  struct Module {
    std::string name;
    std::optional<std::string> path;  // none: not found here
  };

  static Module Program();
  // The library registered for its version class `versionClass`.
  static Module Library(REFCLSID versionClass, const char* builtName);
  // `version` dated by the build of the module's file; texts of a module
  // that was not found, or that says it is not installed, stay as they are.
  static std::string Dated(const Module& module, const std::string& version);

  std::string programVersion_;
  Module client_;
  Module convert_;
  Module flow_;
  Module parsing_;
  Module mail_;
  Module engine_;
  Module odbc_;
  Module dmo_;
};
