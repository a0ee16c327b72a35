#pragma once
// The date of a transaction as a person reads it, on the transaction tile and the detail's date line.
#include <string>
#include <string_view>

namespace vesk {

// "MMM d, yyyy", or "MMM d, yyyy | h:mm a" when `showTime` is on and the text carries a time ("T" and "Z"), in the
// device's locale; the clock time written in the text is shown unconverted. A plain date is read as "y-M-d", a
// timestamp as "yyyy-MM-d'T'HH:mm:ss'Z'" with 0 to 6 fraction digits. A text that reads as neither gives "".
std::string transactionDateText(std::string_view transactionDate, bool showTime);

}  // namespace vesk
