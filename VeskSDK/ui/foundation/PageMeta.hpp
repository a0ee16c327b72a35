#pragma once
// The page context a screen hands to its controls, components and popups: the page's analytics id and the
// credentials they may need for their own loads. The credentials never reach an analytics event.
#include <string>

#include "VeskSDK/core/VeskAuthCredentials.hpp"

namespace vesk {

struct PageMeta {
    std::string viewId;
    VeskAuthCredentials credentials;

    friend bool operator==(const PageMeta&, const PageMeta&) = default;
};

}  // namespace vesk
