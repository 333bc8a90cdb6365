// Keeps the rule: a header both programs share, and one named like the client.
#include "managerial/Names.h"
#include "sharedgui/AboutBox.h"
