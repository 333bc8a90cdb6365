// The controls include an area and the shell: both refused; their own floor is not.
#include "manager/controls/ClientHelpers.h"
#include "manager/mail/MailDraft.h"
#include "manager/shell/LoginDlg.h"
