/*
 * Works in two stages. The constructor looks up each module's file once and keeps its name and
 * path; the version getters create the library's version object anew on each call, ask it for its
 * text and pass the answer through Dated. Names therefore stay fixed for the life of the object,
 * while versions are asked for again each time, also by GetList.
 */
#include "sharedgui/ComponentVersions.h"

#include "com/Com.h"
#include "convert/KVConvert.h"
#include "dmo/TQdmo.h"
#include "enginedb/NLEngineDb.h"
#include "flow/FlowClassIds.h"
#include "flow/NLFlow.h"
#include "mail/KVmail.h"
#include "odbc/TQodbc.h"
#include "parsing/KVParsing.h"
#include "sharedgui/ModuleFile.h"

namespace {

// These two texts are also markers: Dated compares against them to tell a failed question from a
// real version.
constexpr const char* kNotInstalled = "Not installed";
constexpr const char* kUnknownVersion = "Unknown version";

// `Interface` is deduced from the method passed in, so one template serves the version interfaces
// whether their call is named GetVersion or get_Version.
template <class Interface>
std::string AskVersion(REFCLSID clsid, HRESULT (Interface::*method)(Bstr*)) {
  ComPtr<Interface> object;
  // A creation that reports success but leaves no object counts as not installed too.
  if (FAILED(CreateInstance(clsid, &object)) || !object) return kNotInstalled;
  Bstr version;
  try {
    if (FAILED(((*object).*method)(&version))) return kUnknownVersion;
  } catch (...) {
    // An exception from the version call ends here, so one failing library doesn't cost the caller
    // the rest of the list.
    return kUnknownVersion;
  }
  return version.str();
}

}  // namespace

CComponentVersions::Module CComponentVersions::Program() {
  const auto path = CModuleFile::RunningProgram();
  return {path ? CModuleFile::FileName(*path) : "Manager", path};
}

// With no registered path the name falls back to `builtName` and the path stays empty, which later
// keeps Dated from looking for a build date.
CComponentVersions::Module CComponentVersions::Library(REFCLSID versionClass, const char* builtName) {
  const auto path = CModuleFile::RegisteredLibrary(versionClass);
  return {path ? CModuleFile::FileName(*path) : builtName, path};
}

CComponentVersions::CComponentVersions(std::string programVersion)
    : programVersion_(std::move(programVersion)),
      client_(Program()),
      convert_(Library(CLSID_ConvertGetVersionObj, "libKVConvert.so")),
      flow_(Library(CLSID_NLDbaseVersionInfoObj, "libNLFlow.so")),
      parsing_(Library(CLSID_NLParsingVersionInfoObj, "libKVParsing.so")),
      mail_(Library(CLSID_VersionInfoObj, "libKVmail.so")),
      engine_(Library(CLSID_NLEngineVersionInfoObj, "libNLEngineDb.so")),
      odbc_(Library(CLSID_OdbcVersionInfoObj, "libTQodbc.so")),
      dmo_(Library(CLSID_DmoVersionInfoObj, "libTQdmo.so")) {}

std::string CComponentVersions::Dated(const Module& module, const std::string& version) {
  // A library can have a registered file and still fail to create its object; "Not installed" is
  // then returned without a date.
  if (!module.path || version == kNotInstalled || version == kUnknownVersion) return version;
  const auto date = CModuleFile::BuildDate(*module.path);
  return date ? CModuleFile::WithBuildDate(version, *date) : version;
}

std::string CComponentVersions::GetList() const {
  const std::string dash = " - ";
  const std::string eol = "\r\n";
  return client_.name + dash + GetClientVersion() + eol +    //
         engine_.name + dash + GetEngineVersion() + eol +    //
         convert_.name + dash + GetConvertVersion() + eol +  //
         flow_.name + dash + GetFlowVersion() + eol +        //
         mail_.name + dash + GetMailVersion() + eol +        //
         parsing_.name + dash + GetParsingVersion() + eol +  //
         odbc_.name + dash + GetOdbcVersion() + eol +        //
         dmo_.name + dash + GetDmoVersion();
}

std::string CComponentVersions::GetClientVersion() const { return Dated(client_, programVersion_); }

// The class id here has to be the one the constructor gave Library for the same member, or the
// version would be shown with another file's name and date. The same holds for the getters below.
std::string CComponentVersions::GetEngineVersion() const {
  return Dated(engine_, AskVersion(CLSID_NLEngineVersionInfoObj, &INLEngineVersionInfo::GetVersion));
}

std::string CComponentVersions::GetConvertVersion() const {
  return Dated(convert_, AskVersion(CLSID_ConvertGetVersionObj, &IConvertGetVersion::GetVersion));
}

std::string CComponentVersions::GetFlowVersion() const {
  return Dated(flow_, AskVersion(CLSID_NLDbaseVersionInfoObj, &INLDbaseVersionInfo::GetVersion));
}

std::string CComponentVersions::GetMailVersion() const {
  return Dated(mail_, AskVersion(CLSID_VersionInfoObj, &IVersionInfo::GetVersion));
}

std::string CComponentVersions::GetParsingVersion() const {
  return Dated(parsing_, AskVersion(CLSID_NLParsingVersionInfoObj, &INLParsingVersionInfo::GetVersion));
}

std::string CComponentVersions::GetOdbcVersion() const {
  return Dated(odbc_, AskVersion(CLSID_OdbcVersionInfoObj, &IOdbcVersionInfo::get_Version));
}

std::string CComponentVersions::GetDmoVersion() const {
  return Dated(dmo_, AskVersion(CLSID_DmoVersionInfoObj, &IDmoVersionInfo::get_Version));
}
