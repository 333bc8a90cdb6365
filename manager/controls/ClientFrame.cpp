/*
 * Finds the client's frame by casting a window, and holds the page state the forms share.
 */
#include "manager/controls/ClientFrame.h"

#include <QWidget>

#include "manager/controls/ClientHelpers.h"

int g_nCurrentPage = 0;
bool g_bStatusChanged = false;

IClientFrame* IClientFrame::Main() { return dynamic_cast<IClientFrame*>(MainWindow()); }

IClientFrame* IClientFrame::Of(const QWidget& widget) { return dynamic_cast<IClientFrame*>(widget.window()); }
