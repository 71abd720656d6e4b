// The registry's state, kept with the SDK's registration calls that fill it.
#include "registry_store.h"

#include <array>
#include <cstddef>

namespace hostimpl::registry_store {

Registry& Get() {
  static Registry registry;
  return registry;
}

namespace {
constexpr char kOutOfMemoryWhileStarting[] = "out of memory while the module started";

// " (" + the words + ")", made by the compiler: the note is one spelling with them.
constexpr std::array<char, sizeof kOutOfMemoryWhileStarting + 3> Bracketed() {
  std::array<char, sizeof kOutOfMemoryWhileStarting + 3> note{' ', '('};
  for (std::size_t i = 0; i + 1 < sizeof kOutOfMemoryWhileStarting; ++i) note[2 + i] = kOutOfMemoryWhileStarting[i];
  note[sizeof kOutOfMemoryWhileStarting + 1] = ')';
  return note;
}
constexpr auto kStartingMemoryNote = Bracketed();

const RegistryCall* CallAt(const std::map<LONG, size_t>& index, LONG id) {
  auto it = index.find(id);
  return it == index.end() ? nullptr : &Get().calls[it->second];
}
}  // namespace

const RegistryCall* FindPluginCall(LONG id) { return CallAt(Get().plugins, id); }
const RegistryCall* FindLibraryCall(LONG id) { return CallAt(Get().libraries, id); }

const DescriptionResource* FindDescriptionResource(LONG id) {
  auto it = Get().descriptions.find(id);
  return it == Get().descriptions.end() ? nullptr : &it->second;
}

const char* OutOfMemoryWhileStarting() { return kOutOfMemoryWhileStarting; }

const char* StartingMemoryNote() { return Get().refused_while_starting > 0 ? kStartingMemoryNote.data() : ""; }

}  // namespace hostimpl::registry_store
