#pragma once
// CKnownServers: the database servers a user can choose, found without
// sending anything on the network, each named in the form the "SqlServer"
// setting takes: a socket folder ("/folder", or "/folder,port" when the port
// is not 5432) or a host ("host", or "host,port").

#include <string>
#include <vector>

class CKnownServers {
 public:
  std::string privateInstanceFolder;       // the system's own instance
  std::vector<std::string> serviceFiles;   // pg_service.conf files, the user's first
  std::string recordedServer;              // the server the settings record
  std::vector<std::string> socketFolders;  // where local servers keep their sockets

  // Where this process looks: PrivateInstanceFolder(); $PGSERVICEFILE (else
  // ~/.pg_service.conf) and $PGSYSCONFDIR/pg_service.conf (else libpq's
  // /etc/postgresql-common); "SqlServer" of the client's "Database" key; the
  // folders /var/run/postgresql and /tmp.
  static CKnownServers FromEnvironment();

  // Each server once, in this order: the private instance (when its cluster
  // exists or its socket is there), the services that name a host (in file
  // order), the recorded server, then every other socket of the socket
  // folders (by port). A service file that cannot be read adds a line to
  // *failures and is skipped.
  std::vector<std::string> List(std::string* failures) const;
};
