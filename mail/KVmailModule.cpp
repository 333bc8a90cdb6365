// The library's class map and its four exports.

#include "com/LibraryExports.h"
#include "mail/MailPop.h"
#include "mail/MailSmtp.h"
#include "mail/VersionInfo.h"

namespace {

// The same GUID as LIBID_KVmail in mail/KVmail.h, here as text: change both together.
constexpr const char* kTypeLib = "{1E732C85-D21D-11DA-A1B9-444553540000}";

// The versioned ProgIDs must match what the classes give as kProgId, since that names the source
// in the error object.
const ClassEntry kClassMap[] = {
    {CLSID_MailPopObj, "MailPop Class", "KVmail.MailPop.1", "KVmail.MailPop", "Apartment", &CreateComInstance<CMailPop>,
     kTypeLib},
    {CLSID_VersionInfoObj, "VersionInfo Class", "KVmail.VersionInfo.1", "KVmail.VersionInfo", "Apartment",
     &CreateComInstance<CVersionInfo>, kTypeLib},
    {CLSID_MailSmtpObj, "MailSmtp Class", "KVmail.MailSmtp.1", "KVmail.MailSmtp", "Apartment",
     &CreateComInstance<CMailSmtp>, kTypeLib},
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
