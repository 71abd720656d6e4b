// A program that links the layers without the module's table of rows: every
// row lookup finds nothing and the first says why on the host's error output,
// and the module's registration fails rather than pass for a start that
// registered everything. The table is taken away for each case and put back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "object/framework/plugin_table.h"
#include "object/module/gravitation_register.h"
#include "support/param_name.h"
#include "unit/object/module/module_state_guard.h"

namespace {

using Rows = std::span<const Tplugin_row* const>;

constexpr const char* kMissingTableReport = "no table of plug-in rows was installed";

// A lookup asked with the module's table at hand (for the type or key to ask
// for); answers whether it found nothing.
struct LookupCase {
  const char* name;
  std::function<bool(Rows table)> finds_nothing;
};

void PrintTo(const LookupCase& lookup, std::ostream* os) { *os << lookup.name; }

// A kind list that names no type: every slot before the end reads 0.
bool NamesNoType(const LONG* list) {
  for (const LONG* slot = list; *slot != kEndOfList; ++slot) {
    if (*slot != 0) return false;
  }
  return true;
}

const Tplugin_row& FirstRowWith(Rows table, const std::function<bool(const Tplugin_row&)>& wanted) {
  for (const Tplugin_row* row : table) {
    if (wanted(*row)) return *row;
  }
  ADD_FAILURE() << "the module's table has no such row";
  return *table.front();
}

const LookupCase kLookups[] = {
    {"Rows", [](Rows) { return plugin_rows().empty(); }},
    {"RowOfAType",
     [](Rows table) {
       return plugin_row(FirstRowWith(table, [](const Tplugin_row& r) { return r.id != 0; }).id) == nullptr;
     }},
    {"RowOfAKey",
     [](Rows table) {
       const LONG key = FirstRowWith(table, [](const Tplugin_row& r) { return r.registration_key != 0; })
                            .registration_key;
       return plugin_row_by_key(key) == nullptr;
     }},
    {"GeneratorList", [](Rows) { return NamesNoType(kind_list_generators()); }},
    {"SplineGeneratorList", [](Rows) { return NamesNoType(kind_list_spline_generators()); }},
};

class MissingTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(table_.empty());
    install_plugin_rows({});
  }
  void TearDown() override { install_plugin_rows(table_); }

  const Rows table_ = plugin_rows();
  ModuleStateGuard state_;
};

class MissingTableLookupTest : public MissingTableTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(MissingTableLookupTest, FindsNothingAndSaysWhyOnce) {
  ::testing::internal::CaptureStderr();
  const bool first = GetParam().finds_nothing(table_);
  const bool again = GetParam().finds_nothing(table_);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(first);
  EXPECT_TRUE(again);
  const std::size_t at = said.find(kMissingTableReport);
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(kMissingTableReport, at + 1), std::string::npos) << "said more than once:\n" << said;
}

INSTANTIATE_TEST_SUITE_P(Lookups, MissingTableLookupTest, ::testing::ValuesIn(kLookups), ParamName());

TEST_F(MissingTableTest, TheTableBackAnswersAndALaterLossIsSaidAgain) {
  const Tplugin_row& row = FirstRowWith(table_, [](const Tplugin_row& r) { return r.id != 0; });
  install_plugin_rows(table_);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(plugin_row(row.id), &row);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  install_plugin_rows({});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(plugin_row(row.id), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(kMissingTableReport), std::string::npos);
}

TEST_F(MissingTableTest, RegistrationFailsAndSaysWhy) {
  ::testing::internal::CaptureStderr();
  const Bool registered = RegisterGravitation();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(registered);
  EXPECT_NE(said.find(kMissingTableReport), std::string::npos) << said;
  EXPECT_TRUE(registration_refused_steps().empty());
}

}  // namespace
