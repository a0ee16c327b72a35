#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"

#include "platform/ui/Spacer.hpp"

namespace vesk {

platform::AnyView AllocateSavingsImpl::body() const { return platform::EmptyView(); }

}  // namespace vesk
