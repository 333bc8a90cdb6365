#pragma once
// After a stored change of a table the resume parser reads: the client's
// parser reloads its tables, so that the next parse knows the new names. A
// failure is shown; the change stays stored.

void RefreshParserAfterChange();
