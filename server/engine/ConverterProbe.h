#pragma once
// CConverterProbe: tells a local fault of document conversion (a converter
// missing or broken, no room for its files) from a document the converter
// cannot read. After a failed conversion it converts a small document known
// to be good, of the same kind, in a private folder: when that fails too, the
// fault is this machine's, not the document's. A Word document is probed once
// for each of its converters: the text helper's own reader, and catdoc (with
// antiword) for the documents the reader leaves to them.

#include <map>
#include <string>
#include <string_view>

struct IConvert;

class CConverterProbe {
 public:
  // `folder`: where the probe documents are written (a private folder is made in it).
  CConverterProbe(IConvert& converter, std::string folder);

  // True when a good document with this extension (".doc", ".rtf", ".txt",
  // ".htm", ".html"; any case) converts. The answer is kept for the object's life.
  bool Works(std::string_view extension);

 private:
  bool Probe(const std::string& extension);

  IConvert& converter_;
  std::string folder_;
  std::map<std::string, bool> answers_;
};
