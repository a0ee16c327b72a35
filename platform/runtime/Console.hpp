#pragma once
// Every console line of the system goes through here, so tests can assert exact lines.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Console {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one whole line (no trailing newline in `line`). Thread-safe.
    static void print(std::string_view line);
    // Replaces the sink (stdout by default); an empty sink restores stdout. Returns the previous.
    static Sink setSink(Sink sink);
};

}  // namespace platform
