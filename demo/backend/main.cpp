// The sample back end as a program of its own: serves the demo data on 127.0.0.1 until interrupted.
//
//   vesk_backend [--port N] [--token TOKEN] [--seed N] [--no-savings-plan]

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "demo/backend/SampleBackend.hpp"

int main(int argc, char** argv) {
  demo::backend::SampleBackend::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      options.port = std::atoi(argv[++i]);
    } else if (arg == "--token" && hasValue) {
      options.token = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--no-savings-plan") {
      options.withoutSavingsPlan = true;
    } else {
      std::cerr << "usage: vesk_backend [--port N] [--token TOKEN] [--seed N] [--no-savings-plan]\n";
      return 2;
    }
  }

  // Block the stop signals before the server's threads start, so only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  demo::backend::SampleBackend backend(options);
  try {
    backend.start();
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::cout << "Sample back end listening on " << backend.hostRoot() << "\n"
            << "  base URL:           " << backend.baseUrl() << "\n"
            << "  media base URL:     " << backend.mediaBaseUrl() << "\n"
            << "  category icon host: " << backend.categoryIconHost() << "\n"
            << "  token:              " << backend.token() << "\n"
            << "Press Ctrl-C to stop." << std::endl;

  int received = 0;
  sigwait(&stopSignals, &received);
  backend.stop();
  return 0;
}
