/*
 * Builds the sample records that list screens show while loading: one transaction, ten goals, a
 * savings plan, ten brand totals and five category totals. Each function builds a fresh value on
 * every call. The goal, brand and category functions read a static row table into model objects.
 * categorySpend and categoryBudgets both start from categories(), so all three category views
 * carry the same five categories, ids and counts. Spending amounts are stored negative here, and
 * the budget rows flip them to positive.
 */
#include "VeskSDK/ui/foundation/MockData.hpp"

#include "VeskSDK/core/Money.hpp"

namespace vesk {

namespace {
// Any reachable picture serves: placeholders are drawn masked.
constexpr const char* placeholderPicture = "https://media.vesk.example/media/goal_images/placeholder.png";
constexpr const char* brandPicture = "https://media.vesk.example/media/goaltype_icons/Savings.png";
}  // namespace

// Category and suggested category are the same dining entry, and its id matches the transaction's
// categoryID, so a lookup by either finds it. The review is reported, with a timestamp and no
// third value.
VeskTransaction MockData::transaction() {
    Category dining{"10", "Dining", 0.1, "/media/category_icons/Dining.png", "/media/category_icons/Dining_d.png"};
    VeskTransaction t;
    t.id = 1;
    t.globalTxID = "TX123456";
    t.rawDescription = "Purchase at Example Store";
    t.categoryID = "10";
    t.brandName = "Example Brand";
    t.brandLogo = "brand_logos/Zomato.png";
    t.currencyCode = "USD";
    t.amount = 50.0;
    t.transactionDate = "2023-09-06T14:30:00.000000Z";
    t.userNote = "This is a sample transaction";
    t.isBrandValid = true;
    t.isLogoValid = true;
    t.isCategoryValid = true;
    t.tags = std::vector<std::string>{"Tag1", "Tag2"};
    t.review = Review{Status::reported, "2023-09-06T14:45:00.000000Z", std::nullopt};
    t.category = dining;
    t.suggestedCategory = dining;
    return t;
}

std::vector<Goal> MockData::goals() {
    // Row fields are filled in initializer order, so a new field has to go into every row at the
    // same position.
    struct Row {
        std::int64_t id;
        const char *status, *typeLabel, *label, *rule;
        double total;
        const char* deadline;
        double perMonth, saved;
        const char* account;
        double savingsAmount;
        const char* savingsTime;
        double goalsAmount;
        const char* goalsTime;
    };
    // In each row the two transfer amounts add up to the saved amount (row 1: 200 + 1000 = 1200).
    // Completed rows have saved equal to total (row 2: 20000 of 20000).
    static const Row rows[] = {
        {1, "in_progress", "Vacation", "Trip to Hawaii", "by_date", 5000.0, "2024-12", 200.0, 1200.0,
         "Savings Account", 200.0, "2023-07-01 12:00:00", 1000.0, "2023-07-02 12:00:00"},
        {2, "completed", "Education", "Master's Degree", "by_amount", 20000.0, "2022-05", 500.0, 20000.0,
         "Education Savings Account", 5000.0, "2021-12-01 12:00:00", 15000.0, "2022-05-01 12:00:00"},
        {3, "closed", "Car", "New Car", "by_date", 15000.0, "2023-06", 500.0, 7500.0, "Car Savings Account", 2500.0,
         "2023-01-01 12:00:00", 5000.0, "2023-06-01 12:00:00"},
        {4, "in_progress", "House", "New House", "by_amount", 200000.0, "2030-01", 1000.0, 24000.0,
         "House Savings Account", 12000.0, "2023-01-01 12:00:00", 12000.0, "2023-12-31 12:00:00"},
        {5, "completed", "Retirement", "Retirement Fund", "by_date", 500000.0, "2040-01", 2000.0, 500000.0,
         "Retirement Account", 250000.0, "2035-01-01 12:00:00", 250000.0, "2040-01-01 12:00:00"},
        {6, "in_progress", "Wedding", "Wedding Fund", "by_date", 20000.0, "2025-06", 500.0, 6000.0,
         "Wedding Savings Account", 3000.0, "2023-01-01 12:00:00", 3000.0, "2023-06-01 12:00:00"},
        {7, "closed", "Emergency", "Emergency Fund", "by_amount", 10000.0, "2023-01", 500.0, 5000.0,
         "Emergency Savings Account", 2500.0, "2022-01-01 12:00:00", 2500.0, "2022-06-01 12:00:00"},
        {8, "completed", "Investment", "Investment Fund", "by_date", 15000.0, "2023-01", 500.0, 15000.0,
         "Investment Account", 7500.0, "2022-01-01 12:00:00", 7500.0, "2023-01-01 12:00:00"},
        {9, "in_progress", "Home Improvement", "Home Improvement Fund", "by_amount", 8000.0, "2024-01", 200.0, 2400.0,
         "Home Improvement Account", 1200.0, "2023-01-01 12:00:00", 1200.0, "2023-12-31 12:00:00"},
        {10, "closed", "Child's Education", "Child's Education Fund", "by_date", 50000.0, "2038-01", 1000.0, 24000.0,
         "Child's Education Account", 12000.0, "2023-01-01 12:00:00", 12000.0, "2023-12-31 12:00:00"},
    };
    std::vector<Goal> goals;
    for (const auto& r : rows) {
        Goal g;
        g.id = r.id;
        g.status = r.status;
        // The row id also serves as the goal type's id and, below, the account's id, so goal 3 has
        // type 3 and account 3.
        g.type = GoalType{r.id, std::string(r.typeLabel), std::nullopt, std::nullopt};
        g.label = r.label;
        g.imageURL = placeholderPicture;
        g.rule = r.rule;
        g.totalAmount = r.total;
        g.deadline = r.deadline;
        g.amountPerMonth = r.perMonth;
        g.savedAmount = r.saved;
        g.account = Account{r.id, std::string(r.account)};
        // Every goal gets exactly two transfers, labelled savings and goals, in that order.
        g.transfers = std::vector<Transfer>{Transfer{"savings", r.savingsAmount, r.savingsTime},
                                            Transfer{"goals", r.goalsAmount, r.goalsTime}};
        goals.push_back(std::move(g));
    }
    return goals;
}

Savings MockData::savings() {
    Savings plan;
    // The figures in SavingsValues are given in its field order; nothing here derives them from
    // the config.
    plan.config = SavingsConfig{FixedAmount{500.0, "monthly"}, RoundUp{5.0}, true, true};
    plan.values = SavingsValues{12.5, 4250.0, 1495.25, 85.5, 3000.0, 420.0};
    return plan;
}

std::vector<BrandSpend> MockData::brands() {
    struct Row {
        const char *id, *name;
        std::int64_t count;
        double amount;
    };
    // Every brand but the first has 12 transactions, and every amount is negative spending, tagged
    // AED below.
    static const Row rows[] = {
        {"20410", "Zomato", 5, -250.5},     {"4d5e6f", "Nike", 12, -120.75},   {"7g8h9i", "Apple", 12, -999.99},
        {"j1k2l3", "Amazon", 12, -500.25},  {"m4n5o6", "Tesla", 12, -1500.0},  {"p7q8r9", "Google", 12, -750.8},
        {"s1t2u3", "Samsung", 12, -399.99}, {"v4w5x6", "Coca-Cola", 12, -50.5}, {"y7z8a1", "Microsoft", 12, -799.5},
        {"b2c3d4", "Facebook", 12, -300.0},
    };
    std::vector<BrandSpend> brands;
    for (const auto& r : rows) {
        BrandSpend b;
        b.brandID = r.id;
        b.brandName = r.name;
        // Only the first brand, added while the vector is still empty, gets the relative logo
        // path; every later brand shares brandPicture.
        b.brandLogoURL = brands.empty() ? "brand_logos/Zomato.png" : brandPicture;
        b.currencyCode = "AED";
        b.transactionCount = r.count;
        b.amount = r.amount;
        brands.push_back(std::move(b));
    }
    return brands;
}

std::vector<CategorySpend> MockData::categories() {
    struct Row {
        const char *id, *name;
        std::int64_t count;
        double amount;
    };
    // The rows are ordered by amount with the largest spending first, from -1250.5 down to -96.5.
    static const Row rows[] = {
        {"groceries", "Groceries", 12, -1250.5}, {"dining", "Dining", 8, -640.0}, {"transport", "Transport", 6, -320.75},
        {"utilities", "Utilities", 2, -280.0},   {"coffee", "Coffee", 9, -96.5},
    };
    std::vector<CategorySpend> categories;
    for (const auto& r : rows) {
        CategorySpend c;
        c.categoryID = r.id;
        c.categoryDesc = r.name;
        c.count = r.count;
        c.amount = r.amount;
        // The nested category carries the same id and name as the row, so either can be read.
        c.category.categID = r.id;
        c.category.name = r.name;
        categories.push_back(std::move(c));
    }
    return categories;
}

AllCategorySpend MockData::categorySpend() {
    AllCategorySpend spend{categories(), std::nullopt};
    Money total;
    // spend.spend always holds a value here, set one line above from categories(). The five
    // amounts are summed through Money and add up to -2587.75, which becomes totalSpend.
    for (const CategorySpend& c : *spend.spend) total += Money::of(c.amount);
    spend.totalSpend = total.value();
    return spend;
}

std::vector<CategoryBudgetSpend> MockData::categoryBudgets() {
    std::vector<CategoryBudgetSpend> budgets;
    for (const CategorySpend& spend : categories()) {
        CategoryBudgetSpend row;
        row.categoryID = spend.categoryID;
        row.categoryDesc = spend.categoryDesc;
        // Spending is stored negative and budgets take it positive: groceries' -1250.5 becomes
        // 1250.5 spent of the 1500 budget below.
        row.spentAmount = -spend.amount;
        // Every category gets the same flat budget; each sample spend stays under it, the largest
        // being 1250.5.
        row.budgetedAmount = 1500;
        row.transactionsCount = spend.count;
        row.category = spend.category;
        budgets.push_back(std::move(row));
    }
    return budgets;
}

}  // namespace vesk
