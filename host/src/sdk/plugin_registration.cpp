// The SDK's registration calls: each checks what it was handed, logs the call
// with all its arguments and keeps what it accepted.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "file_bytes_memo.h"
#include "hostsdk/hs_plugin.h"
#include "registry_store.h"
#include "regular_file.h"
#include "sound_internal.h"
#include "scene_internal.h"
#include "spline_internal.h"

namespace {

using hostimpl::RegistryCall;
using hostimpl::RegistryFunction;

hostimpl::registry_store::Registry& Reg() { return hostimpl::registry_store::Get(); }

std::shared_ptr<const BaseBitmap> CopyBitmap(const BaseBitmap* bmp) {
  return bmp ? std::make_shared<const BaseBitmap>(*bmp) : nullptr;
}

bool Refused(LONG id) { return Reg().refused_ids.count(id) != 0; }

// Why the host cannot give out plug-in ID `id`; empty when it can.
std::string PluginIdProblem(LONG id) {
  if (id <= 0) return "the ID is not positive";
  if (Refused(id)) return "the host refuses this ID";
  if (Reg().plugins.count(id) != 0) return "the ID is already registered";
  return std::string();
}

// Whether the call registers something that shows an icon: a tag, or an
// object that makes nodes (a menu heading has none).
bool TakesIcon(const RegistryCall& call) {
  return call.function == RegistryFunction::kRegisterTagPlugin ||
         (call.function == RegistryFunction::kGeRegisterPlugin && call.object && call.object->alloc);
}

// An image that failed to load right before a registration that takes an
// icon and came without one was that registration's icon: the problem takes
// the registration's ID and `name`, a copy of its name made beforehand.
void NameIconlessRegistration(const RegistryCall& call, std::string& name) noexcept {
  auto& r = Reg();
  if (r.problem_pending && TakesIcon(call) && !call.icon) {
    r.resource_problems.back().registration = call.id;
    r.resource_problems.back().name.swap(name);
  }
  r.problem_pending = false;
}

// The reason of a registration refused for want of memory.
constexpr const char* kNoMemoryReason = "the host has no memory to record it";

// A registration call the host has no memory to record is refused: the
// module must not count on a plug-in the host could not list or look up. The
// refusal is logged when there is memory for that, else counted, so that it
// is reported either way; a lookup is answered with no library.
Bool RefuseWithoutMemory(RegistryFunction function, LONG id) noexcept {
  auto& r = Reg();
  r.problem_pending = false;
  if (function == RegistryFunction::kCheckLib && !r.registration_open) return FALSE;
  if (function != RegistryFunction::kCheckLib) ++r.refusals_for_memory;
  try {
    RegistryCall call;
    call.function = function;
    call.id = id;
    call.reason = kNoMemoryReason;
    r.calls.push_back(std::move(call));
  } catch (const std::bad_alloc&) {
    if (function != RegistryFunction::kCheckLib) ++r.unlogged_refusals;
  }
  return FALSE;
}

// Runs a registration call; one that meets no memory anywhere in its checks
// or its bookkeeping is refused for that (above), never thrown through the
// module that called it.
template <class Call>
auto Registering(RegistryFunction function, LONG id, Call call) noexcept -> decltype(call()) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    RefuseWithoutMemory(function, id);
    return decltype(call()){};
  }
}

// What an accepted call keeps besides its line: a description, an icon.
struct Kept {
  hostimpl::DescriptionResource* description = nullptr;
  bool icon = false;  // the call's icon under its ID
};

// Room for one more entry, made before anything changes; the room grows by
// doubling, so the start-up's calls move the log's records a few times, not
// once per call.
template <class Entry>
void ReserveOneMore(std::vector<Entry>& log) {
  if (log.size() < log.capacity()) return;
  log.reserve(std::max<size_t>(16, 2 * log.capacity()));
}

// Appends the call to the log; an accepted plug-in or library is kept under
// its ID with `kind` as its line in the list, with what `kept` names. Library
// lookups are logged only while registration is open; later ones are
// counted. Every allocation comes before the first change: a call the host
// has no memory for changes nothing and throws std::bad_alloc.
Bool Finish(RegistryCall&& call, const char* kind, Kept kept = {}) {
  auto& r = Reg();
  const Bool answer = call.answer;
  std::string icon_owner = call.name;
  if (call.function == RegistryFunction::kCheckLib && !r.registration_open) {
    ++r.later_lookups[call.id];
    NameIconlessRegistration(call, icon_owner);
    return answer;
  }
  const size_t index = r.calls.size();
  ReserveOneMore(r.calls);
  const bool listed = call.answer && kind;
  hostimpl::RegistrationRecord record;
  if (listed) {
    record = {kind, call.id, call.name};
    ReserveOneMore(r.accepted);
  }
  // Entries made now are taken out again if a later one finds no memory.
  std::map<LONG, size_t>& ids = call.function == RegistryFunction::kInstallLibrary ? r.libraries : r.plugins;
  std::map<LONG, size_t>::iterator id_entry;
  std::map<LONG, hostimpl::DescriptionResource>::iterator description_entry;
  std::map<LONG, std::shared_ptr<const BaseBitmap>>::iterator icon_entry;
  bool new_id = false, new_description = false;
  try {
    if (listed) std::tie(id_entry, new_id) = ids.try_emplace(call.id, index);
    if (call.answer && kept.description) {
      std::tie(description_entry, new_description) = r.descriptions.try_emplace(call.id);
    }
    if (call.answer && kept.icon) icon_entry = r.icons.try_emplace(call.id).first;
  } catch (const std::bad_alloc&) {
    if (new_description) r.descriptions.erase(description_entry);
    if (new_id) ids.erase(id_entry);
    throw;
  }
  // From here on nothing allocates.
  if (listed) {
    id_entry->second = index;
    r.accepted.push_back(std::move(record));
  }
  if (call.answer && kept.description) description_entry->second = std::move(*kept.description);
  if (call.answer && kept.icon) icon_entry->second = call.icon;
  NameIconlessRegistration(call, icon_owner);
  r.calls.push_back(std::move(call));
  return answer;
}

// Sets the answer; a refusal keeps its reason.
void Decide(RegistryCall& call, const std::string& problem) {
  call.answer = problem.empty();
  call.reason = problem;
}

RegistryCall NewCall(RegistryFunction f, LONG id, const String& name) {
  RegistryCall call;
  call.function = f;
  call.id = id;
  call.name = name.str();
  return call;
}

// A resource name the host may turn into a file name inside the module's res folder.
bool SafeResourceName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

// Descriptions parsed so far: a module registers the same ones at every start.
hostimpl::FileBytesMemo<hostimpl::DescriptionResource>& ParsedDescriptions() {
  static hostimpl::FileBytesMemo<hostimpl::DescriptionResource> memo;
  return memo;
}

// Reads and parses description resource `name` of the module in `module_folder`;
// empty, or why it cannot be used.
std::string LoadDescription(const Filename& module_folder, const String& name, hostimpl::DescriptionResource* desc) {
  const std::string file = name.str() + ".desc";
  if (!SafeResourceName(name.str())) return "description name \"" + name.str() + "\" is no plain file name";
  if (Reg().refused_descriptions.count(name.str()) != 0) return "the host refuses description " + name.str();
  std::vector<std::uint8_t> bytes;
  // A module hands over the folder the host gave it, which is never empty:
  // an empty one is text that found no memory, and the file would be looked
  // for where it is not. The path itself is the host's own text.
  if (!module_folder.Content()) return "no memory for the path of description file " + file;
  const std::string path_text =
      (std::filesystem::path(module_folder.GetString().str()) / "res" / "description" / file).string();
  const hostimpl::FileRead read = hostimpl::ReadRegularFile(path_text, &bytes);
  if (read.result != hostimpl::FileReadResult::kRead) {
    return "description file " + file + " " + hostimpl::DescribeFileRead(read);
  }
  if (ParsedDescriptions().CopyKept(path_text, bytes, desc)) return std::string();
  std::string error;
  if (!hostimpl::ParseDescriptionResource(std::string(bytes.begin(), bytes.end()), name.str(), desc, &error)) {
    return "description file " + file + " " + error;
  }
  ParsedDescriptions().Keep(path_text, std::move(bytes), *desc);
  return std::string();
}

}  // namespace

Bool GeRegisterPlugin(LONG type, LONG id, const String& name, void* record, LONG record_size) {
  return Registering(RegistryFunction::kGeRegisterPlugin, id, [&] {
    RegistryCall call = NewCall(RegistryFunction::kGeRegisterPlugin, id, name);
    call.type = type;
    call.size = record_size;
    const bool usable =
        type == PLUGINTYPE_OBJECT && record && record_size >= static_cast<LONG>(sizeof(ObjectPluginRecord));
    if (usable) {
      ObjectPluginRecord rec = *static_cast<const ObjectPluginRecord*>(record);
      call.icon = CopyBitmap(rec.big_icon);
      call.small_icon = CopyBitmap(rec.small_icon);
      // The module frees its bitmaps after the call: the record keeps the host's copies.
      rec.big_icon = const_cast<BaseBitmap*>(call.icon.get());
      rec.small_icon = const_cast<BaseBitmap*>(call.small_icon.get());
      call.info = rec.info;
      call.level = rec.level;
      call.object = rec;
    }
    Decide(call, type != PLUGINTYPE_OBJECT ? "plug-in type " + std::to_string(type) + " is unknown"
                 : !record                  ? "no record"
                 : !usable                  ? "the record is too small"
                                            : PluginIdProblem(id));
    // Without an allocator the entry creates no nodes: it is a menu heading.
    const char* kind = usable && !call.object->alloc ? "heading" : "object";
    return Finish(std::move(call), kind);
  });
}

Bool HostRegisterDescription(const Filename& module_folder, LONG id, const String& name) {
  return Registering(RegistryFunction::kRegisterDescription, id, [&] {
    RegistryCall call = NewCall(RegistryFunction::kRegisterDescription, id, name);
    call.module_folder = module_folder.GetString().str();
    hostimpl::DescriptionResource desc;
    const std::string problem = id <= 0                               ? "the ID is not positive"
                                : Reg().descriptions.count(id) != 0 ? "the ID already has a description"
                                                                      : LoadDescription(module_folder, name, &desc);
    Decide(call, problem);
    return Finish(std::move(call), nullptr, {.description = &desc});
  });
}

Bool HostRegisterTagPlugin(const Filename& module_folder, LONG id, const String& name, LONG info,
                           DataAllocator alloc, const String& description, BaseBitmap* icon, LONG level) {
  return Registering(RegistryFunction::kRegisterTagPlugin, id, [&] {
    RegistryCall call = NewCall(RegistryFunction::kRegisterTagPlugin, id, name);
    call.module_folder = module_folder.GetString().str();
    call.info = info;
    call.alloc = alloc;
    call.description = description.str();
    call.icon = CopyBitmap(icon);
    call.level = level;
    hostimpl::DescriptionResource desc;
    std::string problem = !alloc ? "no allocator" : PluginIdProblem(id);
    if (problem.empty() && description.Content()) problem = LoadDescription(module_folder, description, &desc);
    Decide(call, problem);
    return Finish(std::move(call), "tag", {.description = description.Content() ? &desc : nullptr});
  });
}

Bool RegisterCommandPlugin(LONG id, const String& name, LONG info, const String& icon_file, const String& help,
                           CommandData* data) {
  // The object is the host's from now on, accepted or not: the module never
  // takes it back. Should the host find no memory to keep it, it goes now.
  std::unique_ptr<CommandData, hostimpl::registry_store::CommandDeleter> owned(data);
  return Registering(RegistryFunction::kRegisterCommandPlugin, id, [&] {
    if (owned) Reg().commands.push_back(std::move(owned));
    RegistryCall call = NewCall(RegistryFunction::kRegisterCommandPlugin, id, name);
    call.info = info;
    call.icon_file = icon_file.str();
    call.help = help.str();
    call.command = data;
    Decide(call, data ? PluginIdProblem(id) : "no command object");
    return Finish(std::move(call), "command");
  });
}

Bool RegisterSceneHookPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, LONG priority,
                             LONG level) {
  return Registering(RegistryFunction::kRegisterSceneHookPlugin, id, [&] {
    RegistryCall call = NewCall(RegistryFunction::kRegisterSceneHookPlugin, id, name);
    call.info = info;
    call.alloc = alloc;
    call.priority = priority;
    call.level = level;
    Decide(call, alloc ? PluginIdProblem(id) : "no allocator");
    return Finish(std::move(call), "scenehook");
  });
}

Bool RegisterIcon(LONG id, BaseBitmap* bmp, LONG x, LONG y, LONG w, LONG h, LONG flags) {
  return Registering(RegistryFunction::kRegisterIcon, id, [&] {
    RegistryCall call = NewCall(RegistryFunction::kRegisterIcon, id, String());
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    call.flags = flags;
    auto part = std::make_shared<BaseBitmap>();
    const std::string problem = !bmp                                  ? "no bitmap"
                                : Refused(id)                         ? "the host refuses this ID"
                                : Reg().icons.count(id) != 0          ? "the ID is already registered"
                                : !bmp->GetPart(x, y, w, h, part.get()) ? "the region does not lie inside the bitmap"
                                                                      : std::string();
    Decide(call, problem);
    if (call.answer) call.icon = part;
    return Finish(std::move(call), nullptr, {.icon = true});
  });
}

Bool InstallLibrary(LONG id, HostLibrary* library, LONG version, LONG record_size) {
  return Registering(RegistryFunction::kInstallLibrary, id, [&] {
    RegistryCall call = NewCall(RegistryFunction::kInstallLibrary, id, String());
    call.library = library;
    call.version = version;
    call.size = record_size;
    const std::string problem = !library                                               ? "no library record"
                                : record_size < static_cast<LONG>(sizeof(HostLibrary)) ? "the record is too small"
                                : id <= 0                                              ? "the ID is not positive"
                                : Refused(id)                                          ? "the host refuses this ID"
                                : Reg().libraries.count(id) != 0 ? "the ID is already registered"
                                                                 : std::string();
    Decide(call, problem);
    return Finish(std::move(call), "library");
  });
}

namespace {
// The libraries the host itself offers, with the size of their record.
HostLibrary* HostOwnLibrary(LONG id, LONG* record_size) {
  if (id == LIBRARY_SPLINECONTROL) return hostimpl::SplineControlLibraryRecord(record_size);
  if (id == LIBRARY_SOUNDPLAYER) return hostimpl::SoundPlayerLibraryRecord(record_size);
  if (id == LIBRARY_TIDE) return hostimpl::TideLibraryRecord(record_size);
  return nullptr;
}
}  // namespace

HostLibrary* CheckLib(LONG id, LONG offset, HostLibrary** cache) {
  HostLibrary* answer = Registering(RegistryFunction::kCheckLib, id, [&] {
    RegistryCall call = NewCall(RegistryFunction::kCheckLib, id, String());
    call.size = offset;
    // A module's library first, then the host's own.
    const RegistryCall* installed = hostimpl::registry_store::FindLibraryCall(id);
    LONG size = installed ? installed->size : 0;
    HostLibrary* library = installed ? installed->library : HostOwnLibrary(id, &size);
    HostLibrary* found = library && offset >= 0 && offset < size ? library : nullptr;
    call.library = found;
    call.answer = found != nullptr;
    Finish(std::move(call), nullptr);
    return found;
  });
  if (answer && cache) *cache = answer;
  return answer;
}
