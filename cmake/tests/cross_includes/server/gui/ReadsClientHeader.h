// Breaks the rule: the server's windows reach into the client.
#include <QDialog>
#include <manager/shell/AboutDlg.h>
