#pragma once
// Makes the view of a page of the page table.

class CPageView;
class QWidget;

// The new view of the page, a child of parent; null for a page the client
// does not use.
CPageView* CreatePageView(int page, QWidget* parent);
