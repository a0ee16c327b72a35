#include "VeskSDK/ui/input/BaseVeskField.hpp"

namespace vesk {

BaseVeskField::BaseVeskField(platform::Rect frame) { setFrame(frame); }

// The platform's field keeps nothing in an archive; the controllers are never archived.
BaseVeskField::BaseVeskField(platform::KeyedUnarchiver&) {}

void BaseVeskField::encode(platform::KeyedArchiver&) const {}

}  // namespace vesk
