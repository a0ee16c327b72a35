#pragma once
// What a text input tells the keyboard about itself, and the small vocabularies of the native text controls.
#include <optional>
#include <string>

namespace platform {

enum class KeyboardType { defaultType, asciiCapable, numbersAndPunctuation, url, numberPad, phonePad, namePhonePad,
                          emailAddress, decimalPad, twitter, webSearch, asciiCapableNumberPad };
enum class KeyboardAppearance { defaultAppearance, dark, light };
enum class ReturnKeyType { defaultType, go, google, join, next, route, search, send, yahoo, done, emergencyCall,
                           continueType };
enum class AutocapitalizationType { none, words, sentences, allCharacters };
enum class AutocorrectionType { defaultType, no, yes };
enum class SpellCheckingType { defaultType, no, yes };
enum class SmartQuotesType { defaultType, no, yes };
enum class SmartDashesType { defaultType, no, yes };
enum class SmartInsertDeleteType { defaultType, no, yes };

// The twelve traits, each at the platform's default.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::defaultType;
    KeyboardAppearance keyboardAppearance = KeyboardAppearance::defaultAppearance;
    ReturnKeyType returnKeyType = ReturnKeyType::defaultType;
    std::optional<std::string> textContentType;  // "username", "password", "oneTimeCode", ...; none by default
    bool isSecureTextEntry = false;
    bool enablesReturnKeyAutomatically = false;
    AutocapitalizationType autocapitalizationType = AutocapitalizationType::sentences;
    AutocorrectionType autocorrectionType = AutocorrectionType::defaultType;
    SpellCheckingType spellCheckingType = SpellCheckingType::defaultType;
    SmartQuotesType smartQuotesType = SmartQuotesType::defaultType;
    SmartDashesType smartDashesType = SmartDashesType::defaultType;
    SmartInsertDeleteType smartInsertDeleteType = SmartInsertDeleteType::defaultType;

    friend bool operator==(const TextInputTraits&, const TextInputTraits&) = default;
};

// Horizontal placement of a native control's text. `natural` follows the writing direction of the text.
enum class NativeTextAlignment { left, center, right, justified, natural };

// When a text field shows its clear button.
enum class TextFieldViewMode { never, whileEditing, unlessEditing, always };

// Why a text field stopped editing.
enum class DidEndEditingReason { committed, cancelled };

// Layout priorities of a native control, as the view tree honours them: a priority below 500 lets the control
// take whatever the tree offers on that axis; 500 and above keeps it at its own size.
inline constexpr double layoutPriorityDefaultLow = 250;
inline constexpr double layoutPriorityDefaultHigh = 750;

}  // namespace platform
