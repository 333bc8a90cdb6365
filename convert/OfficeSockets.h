#pragma once
// LibreOffice's single-instance sockets: /tmp/OSL_PIPE_<uid>_SingleOfficeIPC_<hash
// of the profile>. soffice removes its socket when it ends by itself; one
// that is killed (a time-out) leaves it behind, and the library removes it.

#include <string>
#include <vector>

namespace kvconvert {

// The paths of this user's LibreOffice sockets in /tmp and /var/tmp, sorted.
std::vector<std::string> OfficeSockets();

// The sockets that are not in `before` (a result of OfficeSockets), belong
// to this user and that no process listens on any more: what a killed
// soffice left. A running instance's socket is never among them.
std::vector<std::string> StaleOfficeSockets(const std::vector<std::string>& before);

// Removes the StaleOfficeSockets. LibreOffice itself removes such a socket
// when it next starts.
void RemoveStaleOfficeSockets(const std::vector<std::string>& before);

}  // namespace kvconvert
