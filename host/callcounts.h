// How often a plug-in called each host entry, counted by the address of the
// entry's name: the names are the host's own literals, and a plug-in calls
// entries millions of times, so the count is a probe or two in a small table
// keyed by that address. Two literals that spell one name count together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vell::hostrt {

class CallCounts {
  public:
    void count(const char* name) {
        for (std::size_t i = first(name, slots_.size());; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.name == name) {
                ++s.times;
                return;
            }
            if (!s.name) {
                s = Slot{name, 1};
                if (++used_ * 2 > slots_.size()) grow();
                return;
            }
        }
    }
    int times(std::string_view name) const {
        int n = 0;
        for (const Slot& s : slots_)
            if (s.name && name == s.name) n += s.times;
        return n;
    }

  private:
    struct Slot {
        const char* name = nullptr;
        int times = 0;
    };
    static std::size_t first(const char* name, std::size_t size) {
        const auto a = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name));
        return static_cast<std::size_t>((a >> 2) * 0x9E3779B1u >> 8) & (size - 1);
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (!s.name) continue;
            std::size_t i = first(s.name, slots_.size());
            while (slots_[i].name) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64); // a power of two
    std::size_t used_ = 0;
};

} // namespace vell::hostrt
