#pragma once
// The tooltip on the screen.

class QLabel;

// The tooltip label shown now; null when none is.
QLabel* ShownToolTip();
