#pragma once
// What of a goal the customer sets, in the body the editor or the new-goal flow sends: its name, its type and account
// (by id), its total, and the half of the plan they gave (the deadline of a plan by date, the monthly amount of one
// by amount). A read after a lost answer recognises the write by these alone: what the back end owns or works out
// (the saved amount, the transfers, the status, the other half of the plan, where a picture is stored) moves without
// the customer, and a back end may derive it differently from one read to the next.
#include "VeskSDK/model/Goal.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk {

platform::Json customerSetFields(const platform::Json& sent);

// Whether `now` (the goal read again after an edit's answer was lost) holds the edit that sent `sent` over `before`
// (the goal read for the edit just before it was sent): the fields the customer sets, as sent, and, when the edit
// sent a picture, a picture address other than `before`'s. The back end files every picture it receives under an
// address of its own: the data sent never comes back as it went, and the fields alone say nothing of a new picture.
bool holdsEdit(const Goal& before, const Goal& now, const platform::Json& sent);

}  // namespace vesk
