#pragma once
// Printing a plain text: the print dialog, then the text in 10-point type,
// page after page, each page taking as many characters as fit in it.

#include <string>

class QPrinter;

// Shows the print dialog and prints; nothing when the user cancels.
void PrintText(const std::string& text);
// Prints on a printer already set up; gives the number of pages printed and
// stops at the first page the printer refuses.
int PrintTextOn(QPrinter& printer, const std::string& text);
