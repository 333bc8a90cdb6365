// Converts one document with ConvertObj in a process started for it alone and
// prints, on one line, what Process returned, how many bytes the process's
// resident memory rose above where it stood before the call at its peak, and
// the error object's description:
//
//   convert_conversion_growth <document>  →  "<HRESULT> <bytes> <description>"
//
// A process that has done other work holds memory it freed and still keeps
// resident, which a conversion may take again without its resident size
// growing; a process of its own shows all that the conversion takes.
// KVConvert must be registered in the registry KV_REGISTRY names.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "com/Com.h"
#include "convert/KVConvert.h"

namespace {

// The kilobytes of a "VmRSS:" or "VmHWM:" line of /proc/self/status.
std::size_t StatusKilobytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field)) return std::stoul(line.substr(field.size()));
  return 0;
}

std::string TakeErrorDescription() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.GetAddressOf()) != S_OK || !info) return {};
  Bstr description;
  info->GetDescription(&description);
  return description.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <document>\n";
    return 2;
  }
  ComPtr<IConvert> convert;
  if (const HRESULT created = CreateInstance("KVConvert.Convert", &convert); created != S_OK) {
    std::cerr << "KVConvert.Convert cannot be created: " << created << "\n";
    return 1;
  }
  // The peak starts again from here where the system allows it.
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t before = StatusKilobytes("VmRSS:");
  const HRESULT result = convert->Process(Bstr(argv[1]));
  const std::size_t peak = StatusKilobytes("VmHWM:");
  std::cout << result << " " << (peak > before ? peak - before : 0) * 1024 << " " << TakeErrorDescription() << "\n";
  return 0;
}
