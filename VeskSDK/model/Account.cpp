/*
 * Wraps an Account as a dropdown option; the adapter answers with the account's id, which may be
 * absent, and its label.
 */
#include "VeskSDK/model/Account.hpp"

namespace vesk {

namespace {

class AccountItem final : public DropdownItemProtocol {
public:
  explicit AccountItem(Account account) : account_(std::move(account)) {}
  std::optional<std::int64_t> id() const override { return account_.id; }
  std::string label() const override { return account_.label(); }

private:
  Account account_;
};

}  // namespace

std::shared_ptr<const DropdownItemProtocol> asDropdownItem(const Account& account) {
  return std::make_shared<AccountItem>(account);
}

}  // namespace vesk
