#include "VeskSDK/model/RecordSettings.hpp"

// The defaults of a build that does not set the addresses.
#ifndef VESK_MEDIA_BASE_URL
#define VESK_MEDIA_BASE_URL "https://media.vesk.example/media/"
#endif
#ifndef VESK_CATEGORY_ICON_HOST
#define VESK_CATEGORY_ICON_HOST "https://icons.vesk.example"
#endif

namespace vesk {

const std::string_view mediaBaseUrl = VESK_MEDIA_BASE_URL;
const std::string_view categoryIconHost = VESK_CATEGORY_ICON_HOST;

}  // namespace vesk
