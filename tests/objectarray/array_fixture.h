// What the array suites share: both deliverables loaded, a user class of
// numbered objects, comparers and an iterator written "by the user", and
// helpers that fill and read arrays through the host.
#pragma once

#include "support/host_test.h"

#include "objectarray/arraydata.h"
#include "objectarray/reference_sort.h"

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace vell::test {

// A Num carries a value and a tag (which Num it is, when values are equal).
struct NumData {
    std::int32_t value;
    std::int32_t tag;
};

// Read back from an array: nil reads as {kNil, kNil}.
inline constexpr std::int32_t kNil = INT32_MIN;
struct Read {
    std::int32_t value, tag;
    bool operator==(const Read&) const = default;
};

// What the user classes record while they run.
struct UserLog {
    int compares = 0;
    bool sawNil = false;                 // a comparer was handed a nil item
    bool sawDead = false;                // a comparer was handed an object no longer alive
    std::int32_t answer = 0;             // the constant comparer's answer
    std::mt19937 random{7};              // the random comparer's answers
    HostObject resizeTarget = nullptr;   // an array the meddling comparer empties
    int resizeAt = 0;                    // ... at this compare
    std::vector<std::int32_t> destroyed; // values of Nums, in the order they died
};
UserLog& userLog();

class ArrayTest : public HostTest {
  protected:
    void SetUp() override;

    HostObject num(std::int32_t value, std::int32_t tag = 0); // one reference for the test
    static std::int32_t valueOf(HostObject o);

    // A new ObjectArray holding Nums with these values (tags 0, 1, ...); the
    // array holds their only references.
    HostObject arrayOf(std::initializer_list<std::int32_t> values);
    // growRate 0 takes the default step.
    HostObject arrayOf(const std::vector<std::int32_t>& values, std::int32_t growRate = 0);
    // Every position, read with GetAt (and each reference handed back).
    std::vector<std::int32_t> values(HostObject arr);
    std::vector<Read> reads(HostObject arr);
    array::ArrayData& data(HostObject arr) { return *host.data<array::ArrayData>(arr); }

    // An iterator of the user's that delivers `count` new Nums valued from `first`.
    HostObject counter(std::int32_t first, std::int32_t count);
    // A user comparer of one of the classes below.
    HostObject comparer(const char* cls) { return host.newInstance(cls); }

    void sort(HostObject arr, bool ascending, HostObject cmp,
              const char* decl = "Sort(ascending as Boolean,comparer as IComparer)") {
        host.call(arr, decl, ascending, cmp);
    }
    std::int32_t count(HostObject arr) {
        return host.call<std::int32_t>(arr, "Count() as Integer");
    }
};

// User comparer classes, all of them IComparer unless named otherwise:
//   "Numeric"        -1, 0 or 1 by value;
//   "Difference"     a - b;
//   "LessOnly"       -1 when a < b, else 0;
//   "GreaterOnly"    1 when a > b, else 0;
//   "MinusOneForEqual" -1 when a <= b, else 1 (-1 for an item against itself);
//   "Constant"       userLog().answer, whatever the items;
//   "Random"         -2 to 2 at random;
//   "Meddling"       -1, 0, 1 by value, and empties userLog().resizeTarget at compare resizeAt;
//   "VariantNumeric" IVariantComparer only, -1, 0 or 1 by the Variants' Integer values.

} // namespace vell::test
