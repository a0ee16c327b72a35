#pragma once
// The customer's spend per brand for one period, page by page from "/brand/spend": the rows gathered so far,
// the loading flags (`loading` for page 1, `loadingMore` for a later page) and whether the back end announced a
// further page (`hasMorePages`). No category or tag lookups.
//
// Created with BrandListViewModel::make, which loads page 1 at once; the brand list asks for each later page
// with getBrands(true) from the main thread when its last row comes into view.
//
// A page that does not arrive (transport failure, refused or undecodable answer) changes nothing but the flags:
// the paging still stands at the last page that arrived, so the next call asks for the same page again instead of
// skipping it or ending the list; a failed first page of a new period ends the old list's paging. A later page
// that arrives without rows while more follow is followed at once by the next one (the last row is still the same).
// Each answer publishes its rows, `hasMorePages` and the lowered flags in one main-queue block.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/PagedLoad.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BrandSpend.hpp"

namespace vesk {

class BrandListViewModel : public VeskViewModel {
public:
    BrandListViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<BrandListViewModel> make(VeskAuthCredentials credentials,
                                                    std::optional<Period> dateFilter);

    // Published (main thread): every page since the last page 1, in the back end's order.
    platform::Published<std::vector<BrandSpend>> spendPerBrand{this, {}};

    // Page 1 afresh (`next` false), or the page after the last one that arrived, only while hasMorePages is true
    // and no later page is already on its way. Never fails towards the caller.
    platform::Task<void> getBrands(bool next);

protected:
    void started() override;

private:
    std::shared_ptr<BrandListViewModel> sharedSelf() {
        return std::static_pointer_cast<BrandListViewModel>(shared_from_this());
    }
    PagedLoad paging_;
};

}  // namespace vesk
