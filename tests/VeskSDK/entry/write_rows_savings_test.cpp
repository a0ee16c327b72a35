#include "VeskSDK/entry/WriteRows.hpp"

namespace vesk::testing {

std::vector<WriteRow> savingsWriteRows() { return {}; }

}  // namespace vesk::testing
