#pragma once
// Everything of the reactive layer in one include.
#include "platform/reactive/AnyCancellable.hpp"
#include "platform/reactive/NotificationCenter.hpp"
#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/reactive/Subject.hpp"
