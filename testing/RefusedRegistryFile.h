#pragma once
// Registry files the registry refuses to read, one of each kind, for the
// tests of how a program reports them.

#include <functional>
#include <string>
#include <vector>

struct RefusedRegistryFile {
  const char* label;
  std::function<void()> make;  // replaces whatever is at the path
  std::string problem;         // what the registry says of it, naming the path
};

// At `path`: a key nested deeper than the registry allows, a file larger
// than it allows, and a file that cannot be read (a folder).
std::vector<RefusedRegistryFile> RefusedRegistryFiles(const std::string& path);
