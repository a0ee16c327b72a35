#pragma once
// Everything a screen needs from the view engine.
//
// - Views are values: Text, Image, shapes, ColorView, Spacer, Divider, EmptyView, VStack/HStack/ZStack, Group,
//   ForEach, If, GeometryReader, ScrollView, LazyVStack/LazyHStack, Button, CustomLayoutView, and custom views
//   (a struct deriving View<Self> with `AnyView body() const`). Any of them converts to AnyView and takes the
//   chained modifiers of View.hpp.
// - A custom view keeps State, ObservedObject, OwnedObject and Environment members per identity: its
//   structural position, ForEach keys and `.id(...)`. Changes invalidate only the views that own or observe
//   them, and all invalidations of one main-queue turn become one update.
// - A Window (or a HostingController) hosts a root view: `update()`, `layout()`, `render()`, `savePng()`, and
//   `tap()`, `scroll()`, `drag()` for input. Tests read it through an Inspector.
// - `.sheet(...)` and `.fullScreenCover(...)` present views over the window (Presentation.hpp); the window keeps
//   them in a stack, and a sheet dragged down far enough is dismissed.
// - New kinds of view implement Node (Node.hpp) and describe themselves with an Element; ViewGraph.hpp has
//   what a node needs to build its children.
#include "platform/ui/Animation.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CustomLayout.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/GeometryReader.hpp"
#include "platform/ui/Group.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LazyStack.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/OwnedObject.hpp"
#include "platform/ui/ScrollLocator.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"
