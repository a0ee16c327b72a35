/*
 * Builds the goal-type stage and moves the flow past it. `body` fills a `GoalTypeEditor` from the
 * view model's types and the working copy `stageGoal`, then wraps it in a `GoalStageFrame` whose
 * button calls `proceed`. The editor's callbacks write only to `stageGoal`. `proceed` copies it
 * into the flow's `goal` and moves `stage` on, but only when a type and a label are set. On
 * appear, `showStoredPicture` decodes the stored data URL on the worker pool and posts the picture
 * back to the main queue.
 */
#include "VeskSDK/features/goal_editor/GoalTypeImpl.hpp"

#include <functional>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/GoalStageFrame.hpp"
#include "VeskSDK/features/goal_editor/GoalTypeEditor.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskStepperView.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/Keyboard.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Image.hpp"
#include "platform/runtime/MainQueue.hpp"
#include "platform/runtime/WorkerPool.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

// Removed before decoding when present; a payload without it is decoded as bare base64.
constexpr std::string_view jpegDataUrlPrefix = "data:image/jpeg;base64,";

}  // namespace

SelectedImage pictureFromDataUrl(const std::optional<std::string>& dataUrl) {
    if (!dataUrl) return nullptr;
    std::string_view payload = *dataUrl;
    if (payload.starts_with(jpegDataUrlPrefix)) payload.remove_prefix(jpegDataUrlPrefix.size());
    // A payload that does not decode yields no bytes, and so no picture.
    const std::optional<platform::base64::Bytes> bytes = platform::base64::decodeIgnoringUnknownCharacters(payload);
    if (!bytes) return nullptr;
    // The decoded bytes are handed to `previewOf` as raw characters, with no copy made here.
    return previewOf(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// The view model comes from a factory lambda that captures the credentials and the period by
// value. The label field starts from the goal's label, or empty. `imageSelection` stays null until
// a stored picture is decoded or one is picked.
GoalTypeImpl::GoalTypeImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                           platform::Binding<Goal> goal, platform::Binding<std::optional<GoalSettingStage>> stage,
                           std::optional<Period> dateFilter, PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)),
      viewModel([credentials, dateFilter] { return GoalTypeStageViewModel::make(credentials, dateFilter); }),
      credentials(credentials),
      config(std::move(config)),
      label(goal.get().label.value_or("")),
      imageSelection(nullptr),
      goal(goal),
      // The working copy starts without the plan figures: proceeding again clears them in the flow's goal.
      stageGoal(goal.get().with({.totalAmount = cleared<double>(),
                                 .deadline = cleared<std::string>(),
                                 .amountPerMonth = cleared<double>()})),
      stage(std::move(stage)) {}

std::vector<std::optional<GoalType>> GoalTypeImpl::featuredGoalTypes() const {
    // The working copy's current type is passed along with the types the view model shows.
    return vesk::featuredGoalTypes(viewModel->shownTypes(), stageGoal->type);
}

void GoalTypeImpl::showStoredPicture() const {
    const std::optional<std::string> text = stageGoal->imageBase64;
    // Nothing is decoded when no picture is stored or one is already shown, so a picture the
    // customer has picked is never replaced.
    if (!text || imageSelection.get()) return;
    // Held by the worker's job and brought back to the main thread as it is, never copied off it.
    std::function<void(SelectedImage)> show = [selection = imageSelection, working = stageGoal,
                                               text = *text](SelectedImage picture) {
        // A photo picked meanwhile, or the picture taken away, is the customer's choice.
        if (selection.get() || working->imageBase64 != text) return;
        // This runs on the main queue, so the state change happens on the main thread.
        selection.set(std::move(picture));
    };
    // `show` is moved into the worker's job and then into the posted closure; only the decoding
    // runs off the main thread.
    platform::WorkerPool::shared().execute([text = *text, show = std::move(show)]() mutable {
        SelectedImage picture = pictureFromDataUrl(text);
        platform::MainQueue::shared().post(
            [show = std::move(show), picture = std::move(picture)] { show(picture); });
    });
}

void GoalTypeImpl::proceed() const {
    // `showErrors` is raised before the checks, so a refused attempt makes `body` show both the
    // type error and the label error.
    resignFirstResponder();
    showErrors.set(true);
    const Goal& working = *stageGoal;
    if (!working.type) return;
    if (!working.hasLabel()) return;
    // The flow's goal is written before the stage changes, so the plan stage starts from the
    // edited goal.
    goal.set(working);
    stage.set(GoalSettingStage::plan);
}

AnyView GoalTypeImpl::body() const {
    // The callbacks capture this copy rather than `this`, and reach the stage's state through its
    // members.
    const GoalTypeImpl self = *this;
    const Goal& working = *stageGoal;
    std::optional<std::string> labelError;
    // The label error appears only after a proceed attempt, and only while `hasLabel` fails.
    if (*showErrors && !working.hasLabel()) labelError = tr("vesk_sdk_str_provide_goal_label");
    GoalTypeEditorParts parts;
    parts.viewId = viewId;
    parts.parentMeta = parentMeta;
    parts.config = config;
    parts.goalTypes = viewModel->shownTypes();
    parts.typesUnread = viewModel->typesUnread();
    parts.typesFailed = failedLook(*viewModel->goalTypes);
    parts.selectedType = working.type;
    // Picking a type changes only the working copy; the flow's goal changes only in `proceed`.
    parts.onSelect = [self](const GoalType& type) { self.stageGoal.modify([&](Goal& g) { g.type = type; }); };
    parts.label = label.binding();
    parts.labelError = labelError;
    // The field's text lives in `label`, and this mirrors each change into the working copy.
    parts.onLabelChanged = [self](const std::string& text) { self.stageGoal.modify([&](Goal& g) { g.label = text; }); };
    parts.imageSelection = imageSelection.binding();
    parts.onImageCommit = [self](std::optional<std::string> text) {
        self.stageGoal.modify([&](Goal& g) { g.imageBase64 = std::move(text); });
    };
    parts.showTypeError = *showErrors;
    parts.typePickerIsOpen = typePickerIsOpen.binding();
    parts.pickerModalName = "goal_type_picker";
    GoalTypeEditor editor(std::move(parts));
    const GoalStageFrame frame{config, ownMeta(), 0, nullptr, tr("vesk_sdk_str_next_choose_plan"),
                               "next_choose_plan", [self] { self.proceed(); }, false};
    // Failed loads are announced through the `loadFailed` toast flag. Every appearance asks for
    // the stored picture, but `showStoredPicture` returns early once a picture is shown.
    return announcingFailedLoads(frame.body(editor), *viewModel->failedLoads, loadFailed, config)
        .onAppear([self] { self.showStoredPicture(); });
}

}  // namespace vesk
