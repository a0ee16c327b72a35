#pragma once
// Coding glue for the nodes of the configuration tree.
//
// Every node is a reference type held by std::shared_ptr (sharing a node shares its state), so a node offers
//   static std::shared_ptr<Node> decode(const platform::JsonDecoder&);
//   void encode(platform::JsonEncoder&) const;
// and the coder below lets `d.require<std::shared_ptr<Node>>("key")` apply the strict rules (missing key, null,
// wrong JSON type) to nested nodes exactly as to plain values.

#include <concepts>
#include <memory>

#include "platform/foundation/Json.hpp"

namespace vesk::config {

template <class T>
concept Node = requires(const platform::JsonDecoder& d, const T& node, platform::JsonEncoder& e) {
  { T::decode(d) } -> std::same_as<std::shared_ptr<T>>;
  node.encode(e);
};

}  // namespace vesk::config

namespace platform {

template <vesk::config::Node T>
struct JsonCoder<std::shared_ptr<T>> {
  static std::shared_ptr<T> decode(const JsonDecoder& d) { return T::decode(d); }
  static Json encode(const std::shared_ptr<T>& node) {
    if (!node) return Json(nullptr);
    JsonEncoder e;
    node->encode(e);
    return std::move(e).json();
  }
};

}  // namespace platform
