#pragma once
// The kind of an element at the end of the period header's row. Only the first element's kind is read, and only
// `trends` changes it: with "use-action-for-trends" on it becomes a text action instead of an image button.
namespace vesk {

enum class TrailingElements { trends, filters };

}  // namespace vesk
