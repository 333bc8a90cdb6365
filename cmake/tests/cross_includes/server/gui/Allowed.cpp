// Keeps the rule: a header both programs share, and one named like the client.
#include "sharedgui/AboutBox.h"
#include "managerial/Names.h"
