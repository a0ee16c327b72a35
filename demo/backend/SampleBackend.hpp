#pragma once
// The sample finance back end: a local HTTP server on 127.0.0.1 that answers every endpoint the kit calls from a
// year of seeded, realistic data, keeps writes for the life of the process, and serves the category icons, brand
// logos and goal pictures it names.
//
//   SampleBackend backend;              // data ends today (the platform clock); a fresh random token
//   backend.start();                    // port 0: any free port
//   VeskSDKManager manager(backend.baseUrl(), backend.token(), ...);
//   ...
//   backend.rotateToken();              // the old token now gets 401, to exercise the kit's refresh
//
// The kit's addresses: base URL baseUrl() (".../api", so goal pictures resolve against the host root),
// mediaBaseUrl() for brand logos, categoryIconHost() for category icons.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "demo/backend/SampleCalendar.hpp"

namespace demo::backend {

class SampleStore;

class SampleBackend {
public:
  struct Options {
    int port = 0;                // 0 picks a free port
    std::string token;           // empty: a random one
    std::optional<Day> today;    // the last day of the data; the platform clock's today when absent
    std::uint64_t seed = 20240601;
    bool withoutSavingsPlan = false;  // the customer has not set up a savings plan yet
  };

  SampleBackend();
  explicit SampleBackend(Options options);
  ~SampleBackend();
  SampleBackend(const SampleBackend&) = delete;
  SampleBackend& operator=(const SampleBackend&) = delete;

  // Lifecycle: start() throws std::runtime_error when the port cannot be bound; stop() is idempotent.
  void start();
  void stop();
  bool isRunning() const;

  // Addresses (valid after start())
  int port() const;
  std::string hostRoot() const;          // "http://127.0.0.1:<port>"
  std::string baseUrl() const;           // hostRoot() + "/api"; requests go to baseUrl() + "/v1" + endpoint
  std::string mediaBaseUrl() const;      // hostRoot() + "/media/"
  std::string categoryIconHost() const;  // hostRoot()

  // The bearer token every API request must carry
  std::string token() const;
  std::string rotateToken();  // makes and returns a new token; the old one is refused from now on
  void setToken(std::string token);

  SampleStore& store();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace demo::backend
