/*
 * Gives pages harmless defaults: no reload, and false for every command, meaning not handled.
 */
#include "manager/shell/PageView.h"

CPageView::CPageView(QWidget* parent) : QWidget(parent) {}

void CPageView::OnRefresh() {}

bool CPageView::OnCommand(int) { return false; }
