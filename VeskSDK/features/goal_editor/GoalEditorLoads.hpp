#pragma once
// The loads the goal editor's view models share: one GET whose envelope's data, when present, is handed to the
// view model on the main queue between the raising and the lowering of a busy flag; `failed` says, from then on,
// whether the load brought no answer at all (what the view model held before stays).
//
//   std::function<void(std::vector<GoalType>)> publish = [self](std::vector<GoalType> t) { ... };
//   platform::Task<void> load = loadInto<std::vector<GoalType>>(self, "/goal/type", &self->loadingTypes,
//                                                               &self->typesLoadFailed, publish);
//   co_await load;
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/Task.hpp"

namespace vesk {

inline constexpr const char* goalTypesEndpoint = "/goal/type";
inline constexpr const char* accountsEndpoint = "/account";

// Runs off the main thread; `owner` stays alive until the last block has been queued. An answer without data
// publishes nothing: the pipeline has already reported what counts as a failure.
template <class T>
platform::Task<void> loadInto(std::shared_ptr<VeskViewModel> owner, std::string endpoint,
                              platform::Published<bool>* flag, platform::Published<bool>* failed,
                              std::function<void(T)> publish) {
    co_await platform::onWorker();
    auto& main = platform::MainQueue::shared();
    main.post([owner, flag] { flag->set(true); });
    // Named values only around co_await: GCC 12 mishandles temporaries that live across a suspension.
    platform::Task<std::optional<VeskResponse<T>>> request =
        owner->makeRequest<T>(std::move(endpoint), platform::Json::object(), std::string("GET"), false);
    std::optional<VeskResponse<T>> response = co_await std::move(request);
    if (response && response->data) {
        main.post([publish = std::move(publish), data = std::move(*response->data)]() mutable {
            publish(std::move(data));
        });
    }
    main.post([owner, flag, failed, answered = response.has_value()] {
        failed->set(!answered);
        flag->set(false);
    });
    // Finishes on the main queue behind the blocks above: whoever awaits the load reads what it published, even
    // when it finds the load already finished and goes on without suspending.
    co_await platform::onMain();
}

}  // namespace vesk
