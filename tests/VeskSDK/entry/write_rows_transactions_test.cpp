#include "VeskSDK/entry/WriteRows.hpp"

namespace vesk::testing {

std::vector<WriteRow> transactionWriteRows() { return {}; }

}  // namespace vesk::testing
