#pragma once
// The lookups the goal editor's view models share: where the goal types and the accounts are read.
namespace vesk {

inline constexpr const char* goalTypesEndpoint = "/goal/type";
inline constexpr const char* accountsEndpoint = "/account";

}  // namespace vesk
