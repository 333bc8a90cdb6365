#pragma once
// LibreOffice's single-instance sockets: /tmp/OSL_PIPE_<uid>_SingleOfficeIPC_<hash
// of the profile>. soffice removes its socket when it ends by itself; one
// that is killed (a time-out) leaves it behind, and the library removes it.

#include <string>
#include <vector>

namespace kvconvert {

// The paths of this user's LibreOffice sockets in /tmp and /var/tmp, sorted.
std::vector<std::string> OfficeSockets();

// Removes the sockets that are not in `before` (a result of OfficeSockets),
// belong to this user and that no process listens on any more: what a killed
// soffice left. LibreOffice itself removes such a socket when it next starts,
// so a running instance is never touched.
void RemoveStaleOfficeSockets(const std::vector<std::string>& before);

}  // namespace kvconvert
