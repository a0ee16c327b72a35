/*
 * Builds the empty state's column: an image and a title always, then an instruction line and a
 * button, each gated by the configuration's action switch. Spacers above and below centre the
 * column vertically.
 */
#include "VeskSDK/ui/foundation/EmptyState.hpp"

#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

// The image default reads `this->config` because the parameter was already moved; this holds only
// while `config` is declared before `image`.
EmptyState::EmptyState(std::shared_ptr<Config> config, std::optional<std::string> image, std::string title,
                       std::string text, std::string buttonLabel, std::string buttonViewLabel,
                       std::function<void()> callback, bool showInstruction, PageMeta parentMeta)
    : config(std::move(config)),
      image(image ? *image : this->config->global->assets->getNoData()),
      title(std::move(title)),
      text(std::move(text)),
      buttonLabel(std::move(buttonLabel)),
      buttonViewLabel(std::move(buttonViewLabel)),
      callback(std::move(callback)),
      showInstruction(showInstruction),
      parentMeta(std::move(parentMeta)) {}

AnyView EmptyState::body() const {
    // With this switch off, neither the instruction nor the button appears, whatever the caller
    // passed.
    bool actions = config->global->structure->showEmptyStateAction;
    std::vector<AnyView> content{
        Config::loadImage(image, Config::resourceBundle())
            .scaledToFit()
            .foregroundColor(platform::Color::systemGray)
            .padding(Edges::bottom, 23),
        platform::Text(title).font(config->h0()).padding(Edges::bottom, 8).padding(Edges::horizontal, 20),
    };
    if (showInstruction && actions) {
        content.push_back(platform::Text(text)
                              .font(config->body())
                              .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).hint))
                              .multilineTextAlignment(platform::TextAlignment::center)
                              .padding(Edges::horizontal, 40));
    }
    // An empty callback leaves the button out even when actions are allowed.
    if (callback && actions) {
        // The button's page is the empty state itself, so its events carry "empty_state" as their context.
        VeskButton button(buttonLabel, callback, config, false, false, std::nullopt, buttonViewLabel,
                          PageMeta{viewId, parentMeta.credentials});
        content.push_back(AnyView(button).padding(Edges::top, 23).padding(Edges::horizontal, 20));
    }
    // Equal spacers above and below keep the column centred in the height it is given.
    return platform::VStack({platform::Spacer(), platform::VStack(std::move(content)), platform::Spacer()});
}

}  // namespace vesk
