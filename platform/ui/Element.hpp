#pragma once
#include <memory>

namespace platform {

class Node;

// The immutable description of one view; the engine turns it into a node, or updates a node of the same kind
// (the same Element class) with it.
class Element {
public:
    virtual ~Element() = default;
    virtual std::unique_ptr<Node> makeNode() const = 0;
};
using ElementPtr = std::shared_ptr<const Element>;

}  // namespace platform
