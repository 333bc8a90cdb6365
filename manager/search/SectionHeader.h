#pragma once
// The section header strip of the criteria pages: a sunken frame across the
// page with the section's caption.

class QLabel;
class QString;

QLabel* NewSectionHeader(const QString& caption);
