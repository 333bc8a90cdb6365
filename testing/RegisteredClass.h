#pragma once
// What the registry holds for one class of a library, found by its
// versioned ProgID ("NLFlow.Candidate.1"), to compare whole with what the
// class's registration must write. A missing value is nullopt.

#include <optional>
#include <ostream>
#include <string>

struct RegisteredClass {
  // Under the versioned ProgID: description and CLSID.
  std::optional<std::string> description, clsid;
  // Under the version-independent ProgID: description, CLSID and CurVer.
  std::optional<std::string> independentDescription, independentClsid, currentVersion;
  // Under CLSID\{…}: description, ProgID, VersionIndependentProgID, the
  // Programmable key, the server's path and threading model, TypeLib.
  std::optional<std::string> classDescription, progId, independentProgId;
  bool programmable = false;
  std::optional<std::string> server, threadingModel, typeLib;

  bool operator==(const RegisteredClass&) const = default;

  // The entries of the class registered as `progId` and `independentProgId`.
  static RegisteredClass Read(const std::string& progId, const std::string& independentProgId);
  // How many classes name this library as their server.
  static int CountServedBy(const std::string& libraryPath);
  // The entries a class with this CLSID must have.
  static RegisteredClass Expected(const std::string& clsid, const std::string& description, const std::string& progId,
                                  const std::string& independentProgId, const std::string& server,
                                  std::optional<std::string> threadingModel, std::optional<std::string> typeLib);
};

void PrintTo(const RegisteredClass& entries, std::ostream* out);
