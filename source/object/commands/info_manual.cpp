/*
 * Finds and opens the product manual. info_user_language walks the host's languages until it
 * refuses an index and keeps the extension of the last one marked as default, or index 0 if none
 * is. info_language_usable screens that extension. manual_of builds the candidate path, resolves
 * it and its folder, and accepts only a resolved regular file strictly inside the resolved folder.
 * info_find_manual tries the user's language first, then the fallback, and info_open_manual hands
 * what it finds to the host.
 */
#include "object/commands/info_manual.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "hostsdk/hs_shell.h"

namespace {

constexpr LONG longest_extension = 8;

bool usable_char(LONG c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// The resolved path (links followed) of an existing path; empty when it does not resolve.
String resolved(const Filename& path) {
  // With a null buffer realpath allocates the result itself, so it must be released with std::free
  // once copied into a String.
  char* real = realpath(path.GetString().c_str(), nullptr);
  if (!real) return String();
  String out(real);
  std::free(real);
  return out;
}

bool is_regular_file(const String& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The manual of one language, when it is a regular PDF file inside the folder.
bool manual_of(const Filename& folder, const String& language, Filename& manual) {
  if (!info_language_usable(language)) return false;
  const String real_folder = resolved(folder);
  // For the language "de" the candidate is the folder, then info_manual_stem followed by "de",
  // with the suffix set to "pdf" on the next line.
  Filename candidate = folder + Filename(String(info_manual_stem) + language);
  candidate.SetSuffix(String("pdf"));
  const String real = resolved(candidate);
  const String prefix = real_folder + String("/");
  if (!real_folder.Content() || !real.Content() || !is_regular_file(real)) return false;
  // The trailing '/' in prefix keeps a sibling folder such as "manuals2" from matching. The length
  // test refuses the folder itself, and a link that leads out of the folder is refused because
  // both paths are resolved.
  if (real.GetLength() <= prefix.GetLength() || std::strncmp(real.c_str(), prefix.c_str(), prefix.str().size()) != 0) {
    return false;
  }
  // The suffix is checked on the resolved path, so a link named ".pdf" that points at another kind
  // of file is refused.
  if (!Filename(real).CheckSuffix(String("pdf"))) return false;
  manual = candidate;
  return true;
}

}  // namespace

String info_user_language() {
  LONG chosen = 0;
  for (LONG i = 0;; ++i) {
    Bool is_default = FALSE;
    if (!GeGetLanguage(i, nullptr, nullptr, &is_default)) break;
    if (is_default) chosen = i;
  }
  String extension;
  GeGetLanguage(chosen, &extension, nullptr, nullptr);
  return extension;
}

Bool info_language_usable(const String& extension) {
  const LONG n = extension.GetLength();
  if (n < 1 || n > longest_extension) return FALSE;
  for (LONG i = 0; i < n; ++i) {
    if (!usable_char(extension[i])) return FALSE;
  }
  return TRUE;
}

Bool info_find_manual(const Filename& plugin_folder, const String& fallback_language, Filename& manual) {
  const Filename folder = plugin_folder + Filename("manuals");
  // The short-circuit means the fallback is only tried when the user's language is unusable or has
  // no manual.
  return manual_of(folder, info_user_language(), manual) || manual_of(folder, fallback_language, manual);
}

Bool info_open_manual(const Filename& plugin_folder, const String& fallback_language) {
  Filename manual;
  if (!info_find_manual(plugin_folder, fallback_language, manual)) return FALSE;
  return GeExecuteFile(manual);
}
