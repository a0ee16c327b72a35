#pragma once
// The customer's spend per brand for one period, page by page from "/brand/spend": one paged read (the rows
// gathered so far, whether a page is on its way and whether the back end announced a further one). No category or
// tag lookups.
//
// Created with BrandListViewModel::make, which loads page 1 at once; the brand list asks for each later page
// with getBrands(true) from the main thread when its last row comes into view.
//
// A page that does not arrive (transport failure, refused or undecodable answer) leaves the paging at the last page
// that arrived, so the next call asks for the same page again instead of skipping it or ending the list; a failed
// first page of a new period ends the old list (see PagedRead). A page that arrives without rows ends the list,
// whatever it says follows: no further page is asked for until the next page 1.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VeskSDK/viewmodel/PagedRead.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/BrandSpend.hpp"

namespace vesk {

class BrandListViewModel : public VeskViewModel {
public:
    BrandListViewModel(VeskAuthCredentials credentials, std::optional<Period> dateFilter);

    static std::shared_ptr<BrandListViewModel> make(VeskAuthCredentials credentials,
                                                    std::optional<Period> dateFilter);

    // Published (main thread): every page since the last page 1, in the back end's order.
    PagedRead<BrandSpend> spendPerBrand{this};

    // Page 1 afresh (`next` false), or the page after the last one that arrived, only while more pages follow and
    // none is already on its way. Never fails towards the caller.
    platform::Task<void> getBrands(bool next);

protected:
    void started() override;

private:
    std::shared_ptr<BrandListViewModel> sharedSelf() {
        return std::static_pointer_cast<BrandListViewModel>(shared_from_this());
    }
};

}  // namespace vesk
