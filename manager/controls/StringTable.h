#pragma once
// The client's texts by their string-table id (61559 "Hirobe 3.4" ...), so
// that every form shows the same words for the same thing.

#include <string>

// The text of the id; empty when the table has no such id.
std::string LoadResString(int id);
