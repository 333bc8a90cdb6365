/*
 * Builds the text that lists the client and its libraries, one to a line, each with its version.
 * The client's version is a constant; the others come from AskVersion, which creates the library's
 * version object and calls its version method. When either step fails, a phrase takes the place of
 * the number, so the library keeps its line.
 */
#include "manager/shell/ComponentVersions.h"

#include "com/Com.h"
#include "convert/KVConvert.h"
#include "dmo/TQdmo.h"
#include "enginedb/NLEngineDb.h"
#include "flow/FlowClassIds.h"
#include "flow/NLFlow.h"
#include "mail/KVmail.h"
#include "odbc/TQodbc.h"
#include "parsing/KVParsing.h"

namespace {

constexpr const char* kNotInstalled = "Not installed";
constexpr const char* kUnknownVersion = "Unknown version";

// The method is a parameter because the interfaces name theirs differently, GetVersion or
// get_Version; Interface is deduced from it.
template <class Interface>
std::string AskVersion(REFCLSID clsid, HRESULT (Interface::*method)(Bstr*)) {
  ComPtr<Interface> object;
  // Success with a null object counts as not installed too, since the call below goes through that
  // object.
  if (FAILED(CreateInstance(clsid, &object)) || !object) return kNotInstalled;
  Bstr version;
  // An exception ends like a failure code, so one broken version call does not cost the rest of
  // the list.
  try {
    if (FAILED(((*object).*method)(&version))) return kUnknownVersion;
  } catch (...) {
    return kUnknownVersion;
  }
  return version.str();
}

}  // namespace

// Every name but parsing_ ends in a blank, which shows in the list: a mail version 1.2 gives
// KVmail.dll, two blanks, a dash, a blank and 1.2.
CComponentVersions::CComponentVersions()
    : client_("Manager.exe "),
      convert_("KVConvert.dll "),
      flow_("NLFlow.dll "),
      parsing_("KVParsing.dll"),
      mail_("KVmail.dll "),
      engine_("NLEngineDb.dll "),
      odbc_("TQOdbc.dll "),
      dmo_("TQdmo.dll ") {}

std::string CComponentVersions::GetList() const {
  const std::string dash = " - ";
  const std::string eol = "\r\n";
  // The data-object library's line has no dash: the name's own blank joins it.
  return client_ + dash + GetClientVersion() + eol +    //
         engine_ + dash + GetEngineVersion() + eol +    //
         convert_ + dash + GetConvertVersion() + eol +  //
         flow_ + GetFlowVersion() + eol +               //
         mail_ + dash + GetMailVersion() + eol +        //
         parsing_ + dash + GetParsingVersion() + eol +  //
         odbc_ + dash + GetOdbcVersion() + eol +        //
         dmo_ + dash + GetDmoVersion();
}

std::string CComponentVersions::GetClientVersion() const { return kClientVersion; }

std::string CComponentVersions::GetEngineVersion() const {
  return AskVersion(CLSID_NLEngineVersionInfoObj, &INLEngineVersionInfo::GetVersion);
}

std::string CComponentVersions::GetConvertVersion() const {
  return AskVersion(CLSID_ConvertGetVersionObj, &IConvertGetVersion::GetVersion);
}

std::string CComponentVersions::GetFlowVersion() const {
  return AskVersion(CLSID_NLDbaseVersionInfoObj, &INLDbaseVersionInfo::GetVersion);
}

std::string CComponentVersions::GetMailVersion() const {
  return AskVersion(CLSID_VersionInfoObj, &IVersionInfo::GetVersion);
}

std::string CComponentVersions::GetParsingVersion() const {
  return AskVersion(CLSID_NLParsingVersionInfoObj, &INLParsingVersionInfo::GetVersion);
}

std::string CComponentVersions::GetOdbcVersion() const {
  return AskVersion(CLSID_OdbcVersionInfoObj, &IOdbcVersionInfo::get_Version);
}

std::string CComponentVersions::GetDmoVersion() const {
  return AskVersion(CLSID_DmoVersionInfoObj, &IDmoVersionInfo::get_Version);
}
