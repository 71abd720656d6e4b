/*
 * Checks BaseContainer against what its setters promise. Absent IDs read as the given default and
 * stored zeros do not. Entries keep insertion order, replacing keeps an entry's place, and a value
 * of another type reads as the default. Sub-containers are deep copies, and every value type
 * round-trips with its type. A model test runs writes, removals and copies on containers of many
 * sizes and compares each against a plain vector of pairs. The file also checks DescID equality.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "hostsdk/hostsdk.h"

namespace {

TEST(ContainerTest, AbsentIsDistinguishableFromStoredZero) {
  BaseContainer bc;
  bc.SetLong(5, 0);
  EXPECT_NE(bc.GetDataPointer(5), nullptr);
  EXPECT_EQ(bc.GetDataPointer(6), nullptr);
  // The default 77 is returned only for the absent ID; the stored 0 is returned as 0.
  EXPECT_EQ(bc.GetLong(6, 77), 77);
  EXPECT_EQ(bc.GetLong(5, 77), 0);
  EXPECT_EQ(bc.GetType(5), DA_LONG);
  EXPECT_EQ(bc.GetType(6), DA_NIL);
}

TEST(ContainerTest, KeepsInsertionOrderAndEndsWithMinusOne) {
  BaseContainer bc;
  bc.SetReal(30, 1.5);
  bc.SetLong(10, 1);
  bc.SetVector(20, LVector(1, 2, 3));
  // Replacing ID 30 keeps its first place even though the type changes from real to whole number.
  bc.SetLong(30, 4);  // replaces in place
  EXPECT_EQ(bc.GetIndexId(0), 30);
  EXPECT_EQ(bc.GetIndexId(1), 10);
  EXPECT_EQ(bc.GetIndexId(2), 20);
  // Any index past the last entry, and any negative index, gives -1.
  EXPECT_EQ(bc.GetIndexId(3), -1);
  EXPECT_EQ(bc.GetIndexId(-1), -1);
  EXPECT_EQ(bc.GetType(30), DA_LONG);
}

TEST(ContainerTest, WrongTypeReadsAsPreset) {
  BaseContainer bc;
  bc.SetString(1, "text");
  // Reading the string as a real returns the default without touching the stored string.
  EXPECT_DOUBLE_EQ(bc.GetReal(1, 2.5), 2.5);
  EXPECT_EQ(bc.GetString(1), String("text"));
}

TEST(ContainerTest, SubContainersAreDeepCopies) {
  BaseContainer inner(7);
  inner.SetLong(1, 11);
  BaseContainer outer;
  outer.SetContainer(100, inner);
  // Changed after SetContainer, so the stored copy must keep 11.
  inner.SetLong(1, 99);
  EXPECT_EQ(outer.GetContainer(100).GetLong(1), 11);
  EXPECT_EQ(outer.GetContainer(100).GetId(), 7);

  BaseContainer copy = outer;
  copy.GetContainerInstance(100)->SetLong(1, 12);
  EXPECT_EQ(outer.GetContainer(100).GetLong(1), 11);
  EXPECT_NE(copy, outer);
  // Writing 11 back makes the copy equal again, so equality compares the sub-containers' values.
  copy.GetContainerInstance(100)->SetLong(1, 11);
  EXPECT_EQ(copy, outer);
  EXPECT_EQ(outer.GetContainerInstance(5), nullptr);
}

TEST(ContainerTest, EveryValueTypeRoundTrips) {
  BaseContainer bc;
  bc.SetLong(1, -3);
  bc.SetLLong(2, LLONG{1} << 40);
  bc.SetReal(3, 0.25);
  bc.SetTime(4, BaseTime(3, 25));
  bc.SetVector(5, LVector(1, 2, 3));
  bc.SetMatrix(6, MatrixMove({1, 2, 3}));
  bc.SetString(7, "s");
  bc.SetFilename(8, Filename("/a/b"));
  EXPECT_EQ(bc.GetLong(1), -3);
  EXPECT_EQ(bc.GetLLong(2), LLONG{1} << 40);
  EXPECT_EQ(bc.GetReal(3), 0.25);
  EXPECT_EQ(bc.GetTime(4), BaseTime(3, 25));
  EXPECT_EQ(bc.GetVector(5), LVector(1, 2, 3));
  EXPECT_EQ(bc.GetMatrix(6), MatrixMove({1, 2, 3}));
  EXPECT_EQ(bc.GetString(7), String("s"));
  EXPECT_EQ(bc.GetFilename(8), Filename("/a/b"));
  BaseObject* linked = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(linked, nullptr);
  bc.SetLink(9, linked);
  BaseContainer sub;
  sub.SetLong(1, 4);
  bc.SetContainer(10, sub);
  InExcludeData list;
  list.InsertObject(linked, 3);
  bc.SetData(11, GeData(list));
  bc.SetData(12, GeData());
  EXPECT_EQ(bc.GetLink(9, nullptr), linked);
  EXPECT_EQ(bc.GetContainer(10).GetLong(1), 4);
  const GeData* stored_list = bc.GetDataPointer(11);
  ASSERT_NE(stored_list, nullptr);
  const auto* read_list = static_cast<const InExcludeData*>(stored_list->GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_NE(read_list, nullptr);
  EXPECT_EQ(read_list->GetObjectCount(), 1);
  // Asking for a custom type other than the stored one gives null.
  EXPECT_EQ(stored_list->GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST + 1), nullptr);
  const LONG types[] = {DA_LONG,   DA_LLONG,     DA_REAL,      DA_TIME,
                        DA_VECTOR, DA_MATRIX,    DA_STRING,    DA_FILENAME,
                        DA_ALIASLINK, DA_CONTAINER, CUSTOMDATATYPE_INEXCLUDE_LIST, DA_NIL};
  // IDs 1 to 12 match types[0..11] in order; ID 12 holds an empty GeData and so reads as DA_NIL.
  for (LONG i = 0; i < 12; ++i) {
    EXPECT_EQ(bc.GetType(i + 1), types[i]) << "ID " << i + 1;
    // A copy of a value keeps its type and compares equal.
    const GeData copy = *bc.GetDataPointer(i + 1);
    EXPECT_EQ(copy.GetType(), types[i]) << "ID " << i + 1;
    EXPECT_EQ(copy, *bc.GetDataPointer(i + 1)) << "ID " << i + 1;
  }
  EXPECT_NE(*bc.GetDataPointer(10), *bc.GetDataPointer(11));
  BaseObject::Free(linked);
  EXPECT_TRUE(bc.RemoveData(3));
  // Removing the same ID a second time finds nothing and answers FALSE.
  EXPECT_FALSE(bc.RemoveData(3));
}

// A container of any size answers as a list of (ID, value) pairs in
// insertion order would: small ones and large ones (whose entries are found
// through an index) alike, through writes, removals and copies.
class ContainerModelTest : public ::testing::TestWithParam<int> {
 protected:
  using Model = std::vector<std::pair<LONG, LONG>>;

  // Compares the count, the ID at each index and each value, read with a default of -1.
  static void ExpectSame(const BaseContainer& bc, const Model& model, const std::string& when) {
    ASSERT_EQ(bc.GetCount(), static_cast<LONG>(model.size())) << when;
    for (size_t i = 0; i < model.size(); ++i) {
      ASSERT_EQ(bc.GetIndexId(static_cast<LONG>(i)), model[i].first) << when;
      ASSERT_EQ(bc.GetLong(model[i].first, -1), model[i].second) << when << ", ID " << model[i].first;
    }
  }
  // Mirrors SetLong: a new ID is added at the end, and a known one keeps its place with the new
  // value.
  static void Set(BaseContainer& bc, Model& model, LONG id, LONG value) {
    bc.SetLong(id, value);
    auto at = std::find_if(model.begin(), model.end(), [id](const auto& e) { return e.first == id; });
    if (at == model.end()) {
      model.emplace_back(id, value);
    } else {
      at->second = value;
    }
  }
  static void Remove(BaseContainer& bc, Model& model, LONG id) {
    auto at = std::find_if(model.begin(), model.end(), [id](const auto& e) { return e.first == id; });
    // RemoveData must answer TRUE exactly when the model holds the ID.
    EXPECT_EQ(bc.RemoveData(id), at != model.end() ? TRUE : FALSE) << id;
    if (at != model.end()) model.erase(at);
  }
};

TEST_P(ContainerModelTest, AnswersAsTheEntriesInInsertionOrder) {
  const int size = GetParam();
  // Seeded by the size, so each size always runs the same shuffle.
  std::mt19937 random(static_cast<unsigned>(size));
  // IDs that share their low bits, negative ones and the extremes among them.
  std::vector<LONG> ids;
  // k % 3 == 0 gives k << 12, whose low 12 bits are all zero; k % 3 == 1 gives -k; the rest give
  // 7k + 1. For example k = 3, 4, 5 give 12288, -4 and 36.
  for (int k = 0; k < size; ++k) ids.push_back(k % 3 == 0 ? (k << 12) : k % 3 == 1 ? -k : 7 * k + 1);
  ids.push_back(MINLONGl);
  ids.push_back(MAXLONGl);
  std::shuffle(ids.begin(), ids.end(), random);
  BaseContainer bc;
  Model model;
  for (LONG id : ids) Set(bc, model, id, id / 2);
  ExpectSame(bc, model, "filled");
  // Rewrites every third ID in place, so the order must not change.
  for (size_t k = 0; k < ids.size(); k += 3) Set(bc, model, ids[k], -7);
  ExpectSame(bc, model, "rewritten");
  EXPECT_EQ(bc.GetDataPointer(123456789), nullptr);

  // Copied before the removals; the copy must keep every entry of the earlier model.
  BaseContainer copy = bc;
  const Model before = model;
  Remove(bc, model, ids.front());
  Remove(bc, model, ids[ids.size() / 2]);
  Remove(bc, model, ids.back());
  // An absent ID: FALSE, and nothing changes.
  Remove(bc, model, 123456789);
  ExpectSame(bc, model, "after removals");
  ExpectSame(copy, before, "copy after the original's removals");
  for (LONG id : {ids.front(), ids.back()}) Set(bc, model, id, 99);
  ExpectSame(bc, model, "removed IDs stored again at the end");
  *copy.GetDataPointerWritable(ids[1]) = GeData(LONG{5});
  EXPECT_EQ(copy.GetLong(ids[1]), 5);
  ExpectSame(bc, model, "after a write through the copy");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContainerModelTest, ::testing::Values(1, 30, 31, 32, 33, 64, 1000, 5000),
                         [](const ::testing::TestParamInfo<int>& entries) {
                           // The name counts the two extremes added to the parameter's IDs, for
                           // example 30 gives "Entries32".
                           return "Entries" + std::to_string(entries.param + 2);
                         });

TEST(DescIDTest, EqualityComparesEveryLevelAndField) {
  EXPECT_EQ(DescID(DescLevel(5, 19, 0)), DescID(DescLevel(5, 19, 0)));
  EXPECT_NE(DescID(DescLevel(5, 19, 0)), DescID(DescLevel(5, 15, 0)));
  // A single level differs from the same level followed by another.
  EXPECT_NE(DescID(DescLevel(5)), DescID(DescLevel(5), DescLevel(1)));
  // Asking for a level past the last one gives an id of 0.
  EXPECT_EQ(DescID(DescLevel(5))[3].id, 0);
}

}  // namespace
