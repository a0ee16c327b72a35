#include "VeskSDK/entry/WriteRows.hpp"

namespace vesk::testing {

std::vector<WriteRow> goalWriteRows() { return {}; }

}  // namespace vesk::testing
