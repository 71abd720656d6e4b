// The built module, loaded and driven through the stand-in host.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/module_loader.h"

namespace {

// Names of the defined global symbols in a 64-bit ELF file's dynamic table.
std::vector<std::string> ExportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
  if (eh->e_shoff + static_cast<size_t>(eh->e_shnum) * sizeof(Elf64_Shdr) > bytes.size()) return names;
  const auto* sh = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sh[i].sh_type != SHT_DYNSYM || sh[i].sh_link >= eh->e_shnum) continue;
    const Elf64_Shdr& strtab = sh[sh[i].sh_link];
    const auto* syms = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sh[i].sh_offset);
    const size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < count; ++k) {
      const bool defined = syms[k].st_shndx != SHN_UNDEF;
      const int bind = ELF64_ST_BIND(syms[k].st_info);
      const int type = ELF64_ST_TYPE(syms[k].st_info);
      if (defined && (bind == STB_GLOBAL || bind == STB_WEAK) && (type == STT_FUNC || type == STT_OBJECT)) {
        names.emplace_back(bytes.data() + strtab.sh_offset + syms[k].st_name);
      }
    }
  }
  return names;
}

class ModuleLoadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    loader_.Unload();
    hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
    hostctl::ClearRegistrations();
  }
  hostctl::ModuleLoader loader_;
};

TEST_F(ModuleLoadTest, ModuleExportsOnlyItsEntry) {
  EXPECT_EQ(ExportedSymbols(VANTREL_MODULE_PATH), std::vector<std::string>{"plugin_main"});
}

TEST_F(ModuleLoadTest, StartsAndEndsThroughTheProtocol) {
  ASSERT_TRUE(loader_.Load(VANTREL_MODULE_PATH)) << loader_.error();
  ASSERT_TRUE(loader_.Start()) << loader_.error();
  EXPECT_NE(hostctl::OsTable()->CrashHandler, &hostctl::HostCrashHandler);
  loader_.Unload();
  EXPECT_EQ(hostctl::OsTable()->CrashHandler, &hostctl::HostCrashHandler);
}

TEST_F(ModuleLoadTest, ModuleAllocationsAllGoBackToTheHost) {
  // Only what this load took counts: an earlier test of this process may
  // have left a record of a block that crossed to the host, which the unload
  // clears as well.
  const auto before = hostctl::GetAllocStats();
  ASSERT_TRUE(loader_.Load(VANTREL_MODULE_PATH)) << loader_.error();
  ASSERT_TRUE(loader_.Start()) << loader_.error();
  loader_.Unload();
  EXPECT_EQ(hostctl::LiveBlocksSince(before.total_allocs).size(), 0u);
}

// The module file is named, and the version it does not take.
TEST_F(ModuleLoadTest, OldHostIsRefused) {
  hostctl::SetApiVersion(11999);
  ASSERT_TRUE(loader_.Load(VANTREL_MODULE_PATH));
  EXPECT_FALSE(loader_.Start());
  EXPECT_EQ(loader_.error(), std::string("module ") + VANTREL_MODULE_PATH + " does not take host API version 11999");
}

TEST_F(ModuleLoadTest, MissingFileAndMissingEntryAreReported) {
  EXPECT_FALSE(loader_.Load("/nonexistent/vantrel.so"));
  EXPECT_NE(loader_.error().find("cannot load"), std::string::npos);
  // The host library this process runs on is a shared object without the
  // entry (the SDK library the module links names itself after it).
  const std::string module(VANTREL_MODULE_PATH);
  const std::string host_lib = module.substr(0, module.rfind('/')) + "/libvantrel_host_control.so";
  EXPECT_FALSE(loader_.Load(host_lib));
  EXPECT_NE(loader_.error().find("plugin_main"), std::string::npos) << loader_.error();
}

// Runs the host program; answers its exit status and fills its stderr.
int RunHost(const std::string& args, std::string* err) {
  const std::string cmd = std::string(VANTREL_HOST_PROGRAM) + " " + args + " 2>&1 >/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  err->clear();
  while (fgets(buf, sizeof buf, p)) *err += buf;
  return pclose(p);
}

struct HostRunCase {
  const char* name;
  const char* args;
  bool ok;
  const char* message;
};

class HostProgramTest : public ::testing::TestWithParam<HostRunCase> {};

TEST_P(HostProgramTest, ListAnswersWithExitStatusAndMessage) {
  std::string err;
  const int status = RunHost(GetParam().args, &err);
  EXPECT_EQ(status == 0, GetParam().ok) << err;
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HostProgramTest,
    ::testing::Values(HostRunCase{"DefaultModule", "list", true, ""},
                      HostRunCase{"OldestAcceptedHost", "list --api-version 12000", true, ""},
                      HostRunCase{"TooOldHost", "list --api-version 11999", false,
                                  "/vantrel.so does not take host API version 11999\n"},
                      HostRunCase{"FarTooOldHost", "list --api-version 999", false,
                                  "/vantrel.so does not take host API version 999\n"},
                      HostRunCase{"MissingModule", "list /nonexistent/module.so", false, "cannot load module"}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
