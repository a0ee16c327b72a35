/*
 * Turns a VeskConfig into JSON bytes stored under one archive key, and back again. Both directions
 * send coding failures to reportDataValidationError rather than letting them escape.
 */
#include "VeskSDK/config/VeskConfigWrapper.hpp"

#include <exception>
#include <string>

#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {

namespace {
constexpr std::string_view kDataKey = "veskConfigData";
}

std::shared_ptr<VeskConfigWrapper> VeskConfigWrapper::initWithCoder(platform::KeyedUnarchiver& coder) {
  const std::optional<std::vector<std::uint8_t>> data = coder.decodeData(kDataKey);
  // A missing key, or an error the coder already holds, returns null without reporting anything.
  if (!data || coder.error()) return nullptr;
  try {
    const std::string_view bytes(reinterpret_cast<const char*>(data->data()), data->size());
    return std::make_shared<VeskConfigWrapper>(fromData<VeskConfig>(bytes));
  } catch (const std::exception&) {
    reportDataValidationError(std::current_exception());
    return nullptr;
  }
}

bool VeskConfigWrapper::encodeWithCoder(platform::KeyedArchiver& coder) const {
  std::string json;
  try {
    json = jsonData(veskConfig);
  } catch (const std::exception&) {
    reportDataValidationError(std::current_exception());
    return false;
  }
  // Reached only after the JSON was built, so a failed encode writes nothing to the archive.
  coder.encodeData(kDataKey, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
  return true;
}

}  // namespace vesk
