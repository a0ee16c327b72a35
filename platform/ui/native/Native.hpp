#pragma once
// Stand-ins for the platform's native UI kit, for views that wrap native controls.
//
// - TextField (single line) and TextView (multi-line): text, look, traits, input views and delegates whose
//   callbacks come in the platform's order; edits are UTF-16 ranges that never split a character.
// - FirstResponder: the focus of a window (FirstResponder::of(window)) and its Keyboard, which announces
//   will/did show/hide with its frame on NotificationCenter::defaultCenter(); resignAll() or the
//   "resignFirstResponder" notification clears every window's focus.
// - InputView: content that replaces the keyboard or sits above it, measured for its height.
// - ViewRepresentable: make / update / coordinator bridge that puts a native control in a view tree.
// - PhotoPicker: the host's photo picker service (FakePhotoPicker for tests).
// - sendText / sendKey: the host's keyboard into the focused control; NativeInspector: the same for tests,
//   plus finding and focusing controls and reading the keyboard frame.
#include "platform/ui/native/FirstResponder.hpp"
#include "platform/ui/native/InputView.hpp"
#include "platform/ui/native/KeyInput.hpp"
#include "platform/ui/native/Keyboard.hpp"
#include "platform/ui/native/PhotoPicker.hpp"
#include "platform/ui/native/PreferredFont.hpp"
#include "platform/ui/native/TextField.hpp"
#include "platform/ui/native/TextView.hpp"
#include "platform/ui/native/ViewRepresentable.hpp"
