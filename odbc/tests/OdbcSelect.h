#pragma once
// Reading a table's column through a data source, as the import will.

#include <string>
#include <vector>

// The first column of every row of `select <column> from <table>`, both names
// quoted as the data source quotes them.
std::vector<std::string> SelectColumn(const std::string& dataSource, const std::string& login,
                                      const std::string& password, const std::string& table, const std::string& column);
