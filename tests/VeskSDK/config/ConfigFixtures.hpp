#pragma once
// Shared set-ups of the configuration tests: the default document as JSON (to derive host assets from), decoding,
// and a capturing error logger.

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk::testing {

// The built-in configuration written as a host asset would carry it.
inline platform::Json defaultDocument() { return platform::encodeJson(Config::makeDefault()); }

inline std::shared_ptr<Config> decodeConfig(const platform::Json& document) {
  return platform::JsonDecoder(document).decode<std::shared_ptr<Config>>();
}

inline platform::Json encode(const std::shared_ptr<Config>& config) { return platform::encodeJson(config); }

// Installs an error logger that records every error, and removes it afterwards.
class CapturingErrorLogger {
 public:
  CapturingErrorLogger() {
    VeskDelegates::shared().errorLogger.set([this](std::shared_ptr<VeskError> error) { errors.push_back(error); });
  }
  ~CapturingErrorLogger() { VeskDelegates::shared().errorLogger.set({}); }
  CapturingErrorLogger(const CapturingErrorLogger&) = delete;
  CapturingErrorLogger& operator=(const CapturingErrorLogger&) = delete;

  std::vector<std::shared_ptr<VeskError>> errors;
};

// A host application bundle in a fresh temporary directory, installed as the main bundle while alive, and a second
// directory to stand for another bundle.
class TemporaryBundles {
 public:
  TemporaryBundles() : previousMain_(platform::Bundle::main()->directory()) {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() / ("vesk-config-" + std::to_string(random()));
    std::filesystem::create_directories(host());
    std::filesystem::create_directories(other());
    platform::Bundle::setMain(host());
  }
  ~TemporaryBundles() {
    platform::Bundle::setMain(previousMain_);
    std::filesystem::remove_all(root_);
  }
  TemporaryBundles(const TemporaryBundles&) = delete;
  TemporaryBundles& operator=(const TemporaryBundles&) = delete;

  std::filesystem::path host() const { return root_ / "host"; }
  std::filesystem::path other() const { return root_ / "other"; }
  std::shared_ptr<const platform::Bundle> otherBundle() const { return std::make_shared<platform::Bundle>(other()); }

  static void write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path previousMain_;
};

inline constexpr std::string_view kTinySvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";

// A narrow picture of its own height, to tell on screen whose picture a view draws: no kit picture is that shape.
inline std::string svgOfHeight(int height) {
  const std::string h = std::to_string(height);
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="7" height=")" + h + R"("><rect width="7" height=")" + h +
         R"("/></svg>)";
}

}  // namespace vesk::testing
