#pragma once
// Everything of the runtime layer in one include.
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Console.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/runtime/WorkerPool.hpp"
