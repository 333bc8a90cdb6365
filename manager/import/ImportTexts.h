#pragma once
// Texts of the import wizard that several of its classes show.

inline constexpr const char* kStartImportFiles = "Start import files";
inline constexpr const char* kImportFromFiles = "Import operation from files";
inline constexpr const char* kImportFromOdbc = "Import operation from ODBC source";
