#pragma once
// Passwords never travel on a command line, where any user of the machine
// can read them. A password field holds "-" (the password is read as one
// line from standard input), "@<file>" (the first line of a file that only
// its owner can read) or nothing (an empty password); any other value is
// refused.

#include <istream>
#include <string>

// Throws TextError with the reason when the field has none of these forms;
// reads nothing.
void CheckPasswordField(const std::string& field, const char* what);

// Throws TextError with the reason when the field is refused or the
// password cannot be read.
std::string ReadPasswordField(const std::string& field, const char* what, std::istream& input);
