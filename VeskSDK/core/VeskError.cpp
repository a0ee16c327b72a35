/*
 * Builds VeskError values and hands them to the host's error logger. Each make function fixes the
 * dynamic type (base, network or data validation) behind a shared pointer. The report helpers
 * choose the localized message and wrap the request details in a RequestError as the underlying
 * error.
 */
#include "VeskSDK/core/VeskError.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/RequestError.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"

namespace vesk {

std::string describeError(const std::exception_ptr& error) {
    // A null pointer yields an empty text without rethrowing.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        // Anything thrown that is not a std::exception has no text, so it is described as empty.
        return {};
    }
}

std::string VeskError::underlyingDescription() const { return describeError(underlyingError_); }

std::shared_ptr<VeskError> VeskError::make(std::string message, std::exception_ptr underlying) {
    // Built with new rather than make_shared because the constructor is not public.
    return std::shared_ptr<VeskError>(new VeskError(std::move(message), std::move(underlying)));
}

std::shared_ptr<VeskError> VeskError::NetworkError::make(std::string message, std::exception_ptr underlying) {
    return std::shared_ptr<VeskError>(new NetworkError(std::move(message), std::move(underlying)));
}

std::shared_ptr<VeskError> VeskError::DataValidationError::make(std::string message,
                                                                std::exception_ptr underlying) {
    return std::shared_ptr<VeskError>(new DataValidationError(std::move(message), std::move(underlying)));
}

void reportError(const std::shared_ptr<VeskError>& error) {
    // Read once: the host may replace the logger from another thread meanwhile.
    if (auto logger = VeskDelegates::shared().errorLogger.get()) logger(error);
}

void reportNetworkError(std::exception_ptr underlying) {
    reportError(VeskError::NetworkError::make(tr("vesk_sdk_str_network_request_failed"), std::move(underlying)));
}

void reportDataValidationError(std::exception_ptr underlying) {
    reportError(
        VeskError::DataValidationError::make(tr("vesk_sdk_str_data_validation_failed"), std::move(underlying)));
}

void reportRefusedAnswer(const std::string& method, const std::string& endpoint, std::optional<int> status,
                        const std::string& message) {
    // It goes out with the fixed localized data-validation message; the back end's message
    // survives only inside the underlying RequestError.
    reportDataValidationError(
        std::make_exception_ptr(RequestError(method, requestPathForErrors(endpoint), status, message)));
}

void reportRefusedWrite(const std::string& method, const std::string& endpoint, std::optional<int> status,
                        const std::optional<std::string>& message) {
    // An absent message and an empty one are treated alike: both fall back to the localized
    // change-not-saved text.
    const std::string said = message.value_or("");
    reportError(VeskError::NetworkError::make(
        said.empty() ? tr("vesk_sdk_str_change_not_saved") : said,
        std::make_exception_ptr(RequestError(method, requestPathForErrors(endpoint), status, said))));
}

}  // namespace vesk
