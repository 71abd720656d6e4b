// Requests to open things outside the host: a web page, a file with the
// system's viewer, a layout file; and the host's interface languages.
//
// The stand-in host opens and runs nothing: it records every request, and
// tests read the records (hostctl/shell.h). Main thread only.
#pragma once

#include "hostsdk/hs_string.h"

// Opens `address` in the system's web browser; TRUE when the request was taken.
Bool GeOpenHTML(const String& address);
// Opens `file` with the program the system chooses for it.
Bool GeExecuteFile(const Filename& file);
// Loads a file the host knows (a scene or a window layout).
Bool LoadFile(const Filename& file);

// Language number `index` of the host (from 0): its file extension, its name
// and whether it is the user's language. FALSE beyond the last language; the
// outputs are then left alone. Any output may be null.
Bool GeGetLanguage(LONG index, String* extension, String* name, Bool* is_default);
