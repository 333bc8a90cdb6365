#pragma once
// CUpdateCheck: the decisions of the update check. The server's
// "version.txt" starts with the latest version number (as atoi reads it: 0
// when it does not start with a number); the installed version is the one
// built into the client ("Version 3.41" is 341). A newer version is described
// by the text "<number>.txt" in the same folder.

#include <string>
#include <string_view>

class CUpdateCheck {
 public:
  // The maker's update folder (scheme, host and path, ending in "/").
  static constexpr const char* kUpdateFolder = "https://www.example.com/Product/Hirobe/";

  // The number at the start of the text: blanks, a sign and digits; 0 when none.
  static int LatestVersion(std::string_view text);
  // The digits of "Version x.yy" read as one number; 0 when the text has none.
  static int VersionNumberOf(std::string_view versionText);
  // The client's own version number.
  static int InstalledVersion();

  static bool IsUpdateAvailable(int installed, int latest) { return installed < latest; }

  static std::string VersionAddress(const std::string& folder) { return folder + "version.txt"; }
  static std::string PageAddress(const std::string& folder, int version) {
    return folder + std::to_string(version) + ".txt";
  }
  // The host part of the folder's address ("www.example.com").
  static std::string HostOf(const std::string& folder);
};
