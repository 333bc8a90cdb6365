// Breaks the rule: the server's windows reach into the client.
#include <manager/shell/AboutDlg.h>

#include <QDialog>
