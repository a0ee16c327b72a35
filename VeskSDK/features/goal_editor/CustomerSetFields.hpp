#pragma once
// What of a goal the customer sets, in the body the editor or the new-goal flow sends: its name, its type and account
// (by id), its total, and the half of the plan they gave (the deadline of a plan by date, the monthly amount of one
// by amount). A read after a lost answer recognises the write by these alone: what the back end owns or works out
// (the saved amount, the transfers, the status, the other half of the plan, where a picture is stored) moves without
// the customer, and a back end may derive it differently from one read to the next.
#include "platform/foundation/Json.hpp"

namespace vesk {

platform::Json customerSetFields(const platform::Json& sent);

}  // namespace vesk
