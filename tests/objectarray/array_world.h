// Arrays driven by random operations beside their models: two ObjectArrays
// and a VariantArray, pools of items (nil and the arrays themselves among
// them), comparers of every kind and a user iterator. Each step draws one
// method with arguments that hit the boundaries (-1, 0, Count, Count + 1, the
// extreme Integers), runs it through the host and on the model; check()
// compares everything the user's code can read and every reference the
// models say the arrays hold with the host's account.
//
// In a fault run the plug-in is the test build and some allocations fail: a
// step during which one failed must leave its array as it was (AddItems keeps
// what it appended before, and a Resize that only could not shrink its block
// takes effect).
#pragma once

#include "array_model.h"
#include "reference_sort.h"

#include "support/host_test.h"

#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace vell::test {

class ArrayWorld {
  public:
    ArrayWorld(Host& host, std::uint32_t seed);
    ~ArrayWorld(); // empties the arrays and releases everything the world made
    ArrayWorld(const ArrayWorld&) = delete;
    ArrayWorld& operator=(const ArrayWorld&) = delete;

    void step();
    void check();
    // From now on a step may instead start, or go on with, a run of
    // insertions or removals at one place (array_runs.cpp); other steps come
    // between runs, so everything else meets the place the run left.
    void enableRuns() { runs_ = true; }
    // In a fault run: how many allocations the plug-in was refused so far.
    void watchFailures(std::function<std::int64_t()> failures) { failures_ = std::move(failures); }
    const std::string& trace() const { return trace_; }

  private:
    struct Arr {
        HostObject self;
        ArrayModel model;
        bool variant;
        std::string name;
    };
    std::uint32_t pick(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    std::int32_t position(std::int32_t count);
    std::int32_t newCount(std::int32_t count);
    std::int32_t removalCount(std::int32_t count);
    HostObject itemFor(const Arr& a);
    std::string name(HostObject o) const;
    std::string names(const std::vector<HostObject>& v) const;
    void expectSame(HostObject got, HostObject want, const char* what);
    bool failedNow(std::int64_t before) const { return failures_ && failures_() != before; }

    void objectStep(Arr& a);
    void variantStep(Arr& a);
    void storageStep(Arr& a, const std::string& itemType);
    void sortStep(Arr& a);
    void addItemsStep(Arr& a);
    bool runStep();
    void insertAt(Arr& a, std::int32_t where);
    void removeAt(Arr& a, std::int32_t where, std::int32_t n);
    std::vector<HostObject> readAll(const Arr& a);

    Host& host_;
    std::mt19937 random_;
    std::uint32_t seed_;
    int steps_ = 0;
    std::string trace_;
    std::function<std::int64_t()> failures_;
    std::vector<Arr> arrays_;            // A, B: ObjectArray; V: VariantArray
    std::vector<HostObject> nums_;       // items of the ObjectArrays
    std::vector<HostObject> variants_;   // items of the VariantArray
    std::vector<HostObject> comparers_;  // an IComparer of each Order
    std::vector<HostObject> vcomparers_; // an IVariantComparer of each Order
    std::unordered_map<HostObject, std::string> names_;

    // The run under way: on which array, what it does, where it stands and
    // how many steps it has left.
    enum class RunKind { InsertHere, InsertOnward, RemoveHere, RemoveBackward, RemoveSomeHere };
    struct Run {
        std::size_t array = 0;
        RunKind kind = RunKind::InsertHere;
        std::int32_t where = 0;
        std::int32_t left = 0;
    };
    bool runs_ = false;
    Run run_;
};

} // namespace vell::test
