// Recorded requests to open things outside the host, and the language list.
#include <mutex>

#include "control_access.h"
#include "hostsdk/hs_shell.h"

namespace {

std::mutex g_mutex;
std::vector<hostimpl::ShellRequest> g_requests;
// The languages set by the host controls; until then the host speaks only
// English. Nothing here is made while the program loads, where a refused
// allocation could only end it.
std::vector<hostimpl::HostLanguage> g_languages;
bool g_languages_set = false;

Bool Record(hostimpl::ShellRequestKind kind, const String& target) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_requests.push_back({kind, target.str()});
  return TRUE;
}

}  // namespace

Bool GeOpenHTML(const String& address) { return Record(hostimpl::ShellRequestKind::open_html, address); }
Bool GeExecuteFile(const Filename& file) { return Record(hostimpl::ShellRequestKind::execute_file, file.GetString()); }
Bool LoadFile(const Filename& file) { return Record(hostimpl::ShellRequestKind::load_file, file.GetString()); }

Bool GeGetLanguage(LONG index, String* extension, String* name, Bool* is_default) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_languages_set) {
    if (index != 0) return FALSE;
    if (extension) *extension = String("en");
    if (name) *name = String("English");
    if (is_default) *is_default = TRUE;
    return TRUE;
  }
  if (index < 0 || static_cast<size_t>(index) >= g_languages.size()) return FALSE;
  const hostimpl::HostLanguage& language = g_languages[static_cast<size_t>(index)];
  if (extension) *extension = String(language.extension);
  if (name) *name = String(language.name);
  if (is_default) *is_default = language.is_default ? TRUE : FALSE;
  return TRUE;
}

std::vector<hostimpl::ShellRequest> hostimpl::ShellRequestsNow() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_requests;
}

void hostimpl::ClearShellRequestsNow() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_requests.clear();
}

void hostimpl::SetLanguagesNow(std::vector<hostimpl::HostLanguage> languages) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_languages = std::move(languages);
  g_languages_set = true;
}
