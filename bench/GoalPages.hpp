#pragma once
// A first page of `count` goals in progress as the back end answers it, with the count of all of them; `typed`
// gives each goal one of eight types with its icon.
#include <string>

#include "platform/foundation/Json.hpp"

namespace vesk::bench {

inline std::string goalPage(int count, bool typed) {
    platform::Json rows = platform::Json::array();
    for (int i = 0; i < count; ++i) {
        platform::Json goal = {{"id", i + 1},
                               {"status", "in_progress"},
                               {"label", "Goal number " + std::to_string(i + 1)},
                               {"total_amount", 1000 + i * 10},
                               {"saved_amount", 100 + i},
                               {"deadline", "2030-" + std::to_string(1 + i % 12)}};
        if (typed) goal["type"] = {{"id", 1 + i % 8}, {"icon", "/media/type" + std::to_string(i % 8) + ".svg"}};
        rows.push_back(std::move(goal));
    }
    return platform::dumpJson(platform::Json{{"data", rows}, {"message", "ok"}, {"count", count}});
}

}  // namespace vesk::bench
