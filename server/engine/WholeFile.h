#pragma once
// Reading a file the engine or a converter wrote, whole.

#include <string>
#include <string_view>

// The file's bytes. Throws TextError "<prefix>Can't open file: <path>" or
// "<prefix>File I/O error. Filename: <path>" when it cannot be read.
std::string ReadWholeFile(const std::string& path, std::string_view prefix = {});
