#pragma once
// The read-only files a program ships (help, templates, reports):
// <prefix>/share/hirobe/ beside an installed program (<prefix>/bin), else the
// build tree's resources/ beside bin/. Every folder name ends in "/".

#include <string>

// The resources folder of the running program.
std::string ResourcesFolder();

// The resources folder for a program in `programFolder` (ending in "/"):
// share/hirobe/ when `installed`, else resources/, both one level up.
std::string ResourcesFolderFor(const std::string& programFolder, bool installed);
