#pragma once
// Loads of one kind may overlap (a new period or filter while the last load runs). Every load is sent, but only
// the newest one publishes and lowers the flag, so an older answer never stands under a newer period or filter.
// Main thread only.
#include <cstdint>

namespace vesk {

class NewestLoad {
public:
    std::uint64_t begin() { return ++count_; }
    bool isNewest(std::uint64_t load) const { return load == count_; }

private:
    std::uint64_t count_ = 0;
};

}  // namespace vesk
