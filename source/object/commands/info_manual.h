// The info command's manual: the product manual in the user's language, found
// only as a regular PDF file inside the plug-in's "manuals" folder.
#pragma once

#include "hostsdk/hs_string.h"

// The manual's file name stem; the language extension and ".pdf" follow.
inline constexpr const char* info_manual_stem = "Brimwell Forge_";

// The extension of the user's language: the last language the host marks as
// the user's, else its first. Empty when the host names no language.
String info_user_language();

// TRUE when `extension` may name a manual: 1 to 8 letters, digits or '-'.
Bool info_language_usable(const String& extension);

// The manual of the user's language, or of `fallback_language` when the
// user's language cannot name one or has none: an existing regular file with
// suffix "pdf" that lies inside plugin_folder/manuals (links followed).
// FALSE, with `manual` untouched, when neither exists.
Bool info_find_manual(const Filename& plugin_folder, const String& fallback_language, Filename& manual);

// Asks the host to open the manual; FALSE, asking nothing, when there is none.
Bool info_open_manual(const Filename& plugin_folder, const String& fallback_language);
