# Where the kit fetches pictures that records name only by path: brand logos (and the "no-image-provided.img"
# placeholder) below VESK_MEDIA_BASE_URL, category icons below VESK_CATEGORY_ICON_HOST. Both are fixed in the
# build. VESK_DEMO_MEDIA points them at the demo's sample back end, which the demo app then starts on
# VESK_DEMO_BACKEND_PORT, so its rows show real icons and logos.
set(VESK_DEMO_BACKEND_PORT 8642 CACHE STRING "Port of the sample back end the demo app starts")
option(VESK_DEMO_MEDIA "Take brand logos and category icons from the demo's sample back end" OFF)
set(VESK_MEDIA_BASE_URL "https://media.vesk.example/media/" CACHE STRING "Brand logos: a URL ending in /media/")
set(VESK_CATEGORY_ICON_HOST "https://icons.vesk.example" CACHE STRING "Category icons: a scheme and host, no path")

if(VESK_DEMO_MEDIA)
  set(VESK_MEDIA_BASE_URL_IN_USE "http://127.0.0.1:${VESK_DEMO_BACKEND_PORT}/media/")
  set(VESK_CATEGORY_ICON_HOST_IN_USE "http://127.0.0.1:${VESK_DEMO_BACKEND_PORT}")
else()
  set(VESK_MEDIA_BASE_URL_IN_USE "${VESK_MEDIA_BASE_URL}")
  set(VESK_CATEGORY_ICON_HOST_IN_USE "${VESK_CATEGORY_ICON_HOST}")
endif()

# Only the one source that defines the addresses is compiled with them, so changing them rebuilds one file of the kit,
# and the kit of a tree with other addresses differs in that object alone (a demo tree links it with another tree's
# kit: VESK_DEMO_FROM_TREE).
set(VESK_MEDIA_ADDRESSES_SOURCE ${PROJECT_SOURCE_DIR}/VeskSDK/model/RecordSettings.cpp)
set_source_files_properties(${VESK_MEDIA_ADDRESSES_SOURCE} PROPERTIES COMPILE_DEFINITIONS
  "VESK_MEDIA_BASE_URL=\"${VESK_MEDIA_BASE_URL_IN_USE}\";VESK_CATEGORY_ICON_HOST=\"${VESK_CATEGORY_ICON_HOST_IN_USE}\"")
