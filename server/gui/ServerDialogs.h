#pragma once
// The entry points of the server's settings sheet and list editors, as the
// frame calls them.

class QWidget;

// The settings sheet; true when it was closed with OK (the settings may have
// changed: the poll period and the filter lists are read again).
bool OpenSettings(QWidget* parent);

// The list editor of one list file (0: keywords "BadWords.dat", 1: senders
// "BlackEMails.dat"); true when the file was changed.
bool OpenListEditor(int which, QWidget* parent);
