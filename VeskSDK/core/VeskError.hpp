#pragma once
// The one error type the host ever receives, always through its error logger.
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace vesk {

class VeskError {
public:
    class NetworkError;
    class DataValidationError;

    virtual ~VeskError() = default;

    // What went wrong, ready to show or log. Never carries a token or credentials.
    const std::string& message() const noexcept { return message_; }
    // The platform failure behind it (a transport, decoding or encoding error), when there was one.
    const std::exception_ptr& underlyingError() const noexcept { return underlyingError_; }
    // The underlying error's own text, when it has one (empty otherwise).
    std::string underlyingDescription() const;

    // Building errors is the kit's business; a host only reads them.
    static std::shared_ptr<VeskError> make(std::string message, std::exception_ptr underlying = nullptr);

protected:
    VeskError(std::string message, std::exception_ptr underlying)
        : message_(std::move(message)), underlyingError_(std::move(underlying)) {}

private:
    std::string message_;
    std::exception_ptr underlyingError_;
};

class VeskError::NetworkError final : public VeskError {
public:
    static std::shared_ptr<VeskError> make(std::string message, std::exception_ptr underlying = nullptr);

private:
    using VeskError::VeskError;
};

class VeskError::DataValidationError final : public VeskError {
public:
    static std::shared_ptr<VeskError> make(std::string message, std::exception_ptr underlying = nullptr);

private:
    using VeskError::VeskError;
};

// Hands `error` to the host's error logger when one is installed, on the calling thread; drops it otherwise.
void reportError(const std::shared_ptr<VeskError>& error);

// The two localized failures of the kit.
void reportNetworkError(std::exception_ptr underlying);
void reportDataValidationError(std::exception_ptr underlying = nullptr);

// A request the back end refused with an envelope (a status outside 2xx, or a write answered without its data): a
// data-validation error whose underlying error names the method, the path, the status and the back end's message.
void reportRefusedAnswer(const std::string& method, const std::string& endpoint, std::optional<int> status,
                        const std::string& message);
// A write the back end refused: the host hears it in a write's words, the back end's own message when it sent one.
void reportRefusedWrite(const std::string& method, const std::string& endpoint, std::optional<int> status,
                        const std::optional<std::string>& message);

// The text of a thrown error (`what()`), or empty.
std::string describeError(const std::exception_ptr& error);

}  // namespace vesk
