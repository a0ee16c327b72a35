#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// A random (version 4, RFC 4122) UUID.
class Uuid {
public:
    static Uuid random();

    // The standard text form in upper case: 8-4-4-4-12 hexadecimal digits.
    std::string uuidString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    friend bool operator==(const Uuid&, const Uuid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace platform
