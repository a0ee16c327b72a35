#pragma once
// What a host includes: the two entry objects with their component factories and hooks, the
// configuration and theme records they take, the errors the hooks report, and the outline views for
// the host's own native view hierarchies. A component is a platform::AnyView; platform/ui/Window.hpp
// hosts it, platform/runtime/MainQueue.hpp runs it.
#include "VeskSDK/config/ObjcThemes.hpp"
#include "VeskSDK/config/VeskConfig.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/entry/VeskSDKObjcManager.hpp"
#include "VeskSDK/ui/foundation/ObjcShapes.hpp"
