#pragma once
// The setup programs' input: one text of fields separated by ";". A run of
// separators counts as one and leading ones are skipped (so an empty value is
// passed as blanks); every field loses its trailing blanks.

#include <string>
#include <vector>

// The command line after the program's name as one text (the arguments
// joined by blanks, as the installer passes them as one).
std::string CommandLineText(int argc, char** argv);

std::vector<std::string> ReadFields(const std::string& text);

// Removes the trailing blanks (spaces only; tabs stay).
std::string& TrimRight(std::string& text);

// The leading decimal number of a text with an optional sign, as the C
// library reads it: "12ab" is 12, "ab" and "" are 0.
long LeadingNumber(const std::string& text);
