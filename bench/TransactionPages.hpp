#pragma once
// A year of spending as the back end answers it: `count` transactions spread over 2024, a third of them at a brand
// with a logo, every fifth one rounded up, every seventh one reported. The second one reads
// "POS PURCHASE 100001 DUBAI AE".
#include <string>

#include "FrameTiming.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk::bench {

inline std::string transactionPage(int count) {
    platform::Json rows = platform::Json::array();
    for (int i = 0; i < count; ++i) {
        platform::Json row = {
            {"id", i + 1},
            {"global_tx_id", "g-" + std::to_string(i + 1)},
            {"raw_description", "POS PURCHASE " + std::to_string(100000 + i) + " DUBAI AE"},
            {"category_id", std::to_string(1 + i % 12)},
            {"amount", -(5.25 + i % 400)},
            {"transaction_date", "2024-" + std::to_string(1 + (i * 12 / count)) + "-" + std::to_string(1 + i % 28)},
            {"is_brand_valid", true},
            {"is_logo_valid", true},
            {"is_category_valid", true},
            {"category",
             {{"categ_id", std::to_string(1 + i % 12)}, {"name", "Groceries"}, {"icon", "icons/groceries.svg"}}},
        };
        if (i % 3 == 0) {
            row["brand_name"] = "Brand " + std::to_string(i % 97);
            row["brand_logo"] = "logos/brand" + std::to_string(i % 97) + ".png";
        }
        if (i % 5 == 0) row["rounded_amount"] = 0.75;
        if (i % 7 == 0) row["review"] = {{"status", "reported"}};
        rows.push_back(row);
    }
    return envelope(rows);
}

}  // namespace vesk::bench
