/*
 * Builds a seeded year of sample banking data ending on a given day. It covers categories and
 * brands with badge pictures, a day-by-day run of transactions, reported transactions, budgets,
 * accounts, goal types, goals with their transfer history, and a savings plan with round-ups.
 * Generator::run fills one SampleData in a fixed order: categories come before transactions
 * because add() looks categories up by id, and transactions come before reports and round-ups
 * because those pick from them. Every random value comes from one SeededRandom in call order, so
 * adding, removing or reordering a draw shifts every value after it.
 */
#include "demo/backend/SampleData.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace demo::backend {

namespace {

// splitmix64: tiny, fast and the same on every platform (the standard distributions are not).
class SeededRandom {
public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  // Each call adds a fixed odd increment to the state and mixes the sum with xor-shifts and
  // multiplies. Consecutive outputs therefore differ widely even for neighbouring seeds.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so the
  // result lies in [0, 1) and never reaches 1.
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  double between(double low, double high) { return low + (high - low) * unit(); }
  // count must be positive, since a count of zero would divide by zero.
  int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
  bool chance(double probability) { return unit() < probability; }

private:
  std::uint64_t state_;
};

struct CategorySeed {
  const char* id;
  const char* name;
  const char* colour;
  const char* glyph;
};

// Transactions, budgets and brands refer to categories by these string ids. The array order
// becomes the order of the category list.
constexpr CategorySeed kCategories[] = {
    {"1", "Groceries", "#2E9E5B", "GR"},      {"2", "Dining", "#E4572E", "DI"},
    {"3", "Coffee", "#8C5A3C", "CO"},         {"4", "Transport", "#2D7DD2", "TR"},
    {"5", "Fuel", "#F29E4C", "FU"},           {"6", "Utilities", "#3BB4C1", "UT"},
    {"7", "Telecom", "#6C5CE7", "TE"},        {"8", "Shopping", "#D63384", "SH"},
    {"9", "Entertainment", "#E0A800", "EN"},  {"10", "Travel", "#0EA5E9", "TV"},
    {"11", "Health & Fitness", "#16A34A", "HF"}, {"12", "Education", "#7C3AED", "ED"},
    {"13", "Housing", "#64748B", "HO"},       {"14", "Personal Care", "#EC4899", "PC"},
    {"15", "Subscriptions", "#F97316", "SU"}, {"16", "Salary", "#15803D", "SA"},
    {"17", "Transfers", "#475569", "TF"},     {"18", "Refunds", "#0D9488", "RF"},
    // The kit lists "19" under every category search: the home of what fits nowhere else.
    {"19", "Other", "#94A3B8", "OT"},
};
constexpr const char* kSalary = "16";
constexpr const char* kTransfers = "17";
constexpr const char* kRefunds = "18";

struct BrandSeed {
  const char* id;
  const char* name;
  const char* categoryId;
  const char* colour;
  double low;   // typical amount range of one payment, in AED
  double high;
};

// Each categoryId must name an entry of kCategories. pay() draws an amount between low and high,
// so equal bounds give a fixed price.
constexpr BrandSeed kBrands[] = {
    {"301", "Fresh Basket", "1", "#2E9E5B", 35, 320},
    {"302", "Oasis Hypermarket", "1", "#1D7A46", 120, 640},
    {"303", "Palm Grocers", "1", "#6AA84F", 25, 180},
    {"304", "Green Souk", "1", "#38761D", 20, 140},
    {"305", "Saffron Kitchen", "2", "#E69138", 60, 290},
    {"306", "Marina Grill", "2", "#CC4125", 120, 480},
    {"307", "Noodle House Co", "2", "#E06666", 45, 160},
    {"308", "Shawarma Station", "2", "#B45F06", 18, 65},
    {"309", "Bab Al Bahar", "2", "#A61C00", 90, 360},
    {"310", "Dune Coffee", "3", "#8C5A3C", 14, 38},
    {"311", "Bean & Brew", "3", "#5B3A29", 12, 32},
    {"312", "CityRide Taxi", "4", "#F1C232", 16, 85},
    {"313", "Swift Cabs", "4", "#2D7DD2", 20, 95},
    {"314", "Metro Card", "4", "#CC0000", 50, 100},
    {"315", "Road Toll", "4", "#3C78D8", 4, 24},
    {"316", "Falcon Fuel", "5", "#F29E4C", 85, 190},
    {"317", "City Power & Water", "6", "#3BB4C1", 380, 720},
    {"318", "CoolZone Cooling", "6", "#45818E", 160, 420},
    {"319", "Orbit Mobile", "7", "#6C5CE7", 299, 299},
    {"320", "Skyline Internet", "7", "#674EA7", 389, 389},
    {"321", "Mall Central", "8", "#D63384", 80, 750},
    {"322", "Style Avenue", "8", "#C27BA0", 120, 900},
    {"323", "Gadget Hub", "8", "#0B5394", 150, 1600},
    {"324", "Home Nest", "8", "#B7950B", 60, 1100},
    {"325", "Starlight Cinemas", "9", "#E0A800", 45, 180},
    {"326", "Playtime Arcade", "9", "#9900FF", 40, 220},
    {"327", "StreamBox", "15", "#F97316", 49.99, 49.99},
    {"328", "Tunely Music", "15", "#1DB954", 19.99, 19.99},
    {"329", "CloudDrive", "15", "#4285F4", 11.99, 11.99},
    {"330", "SkyWings Airline", "10", "#0EA5E9", 1400, 3600},
    {"331", "Gulf Stay Hotels", "10", "#134F5C", 650, 2900},
    {"332", "CarePlus Pharmacy", "11", "#16A34A", 25, 240},
    {"333", "Pulse Gym", "11", "#274E13", 299, 299},
    {"334", "Bright Minds Academy", "12", "#7C3AED", 1250, 1250},
    {"335", "Palm Properties", "13", "#64748B", 6500, 6500},
    {"336", "Glow Salon", "14", "#EC4899", 90, 380},
};

constexpr const char* kNotes[] = {
    "Dinner with the team",         "Split with Sara, she owes me half",
    "Birthday gift for Mum",        "Weekly family shop",
    "Client meeting - claim back",  "Paid for Omar too",
    "Anniversary dinner",           "Spare charger for the office",
    "Flight for the Eid holiday",   "Annual check-up",
};

struct GoalTypeSeed {
  std::int64_t id;
  const char* label;
  const char* slug;
  const char* colour;
  const char* glyph;
};

// The ids run from 1 without gaps in array order, because goals index both data_.goalTypes and
// kGoalTypes with typeId - 1.
constexpr GoalTypeSeed kGoalTypes[] = {
    {1, "Travel", "travel", "#0EA5E9", "TV"},          {2, "Emergency fund", "emergency", "#DC2626", "EF"},
    {3, "Car", "car", "#2563EB", "CA"},                {4, "Home", "home", "#64748B", "HM"},
    {5, "Education", "education", "#7C3AED", "ED"},    {6, "Wedding", "wedding", "#EC4899", "WD"},
    {7, "Gadgets", "gadgets", "#0B5394", "GA"},        {8, "Other", "other", "#475569", "OT"},
};

// Each run of other characters collapses to one hyphen, never a leading one, and a trailing one is
// trimmed: "Health & Fitness" gives "health-fitness".
std::string slugOf(std::string_view name) {
  std::string slug;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug;
}

// A letter starts a word only at the beginning or right after a space, and at most two are taken.
// "Noodle House Co" gives "NH", and "Kids' education" gives "KE" because the apostrophe does not
// start a word.
std::string initials(std::string_view name) {
  std::string out;
  bool atWord = true;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (atWord && out.size() < 2) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      atWord = false;
    } else {
      atWord = c == ' ';
    }
  }
  return out;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Light badges are the colour with a white glyph; dark ones a dark square with the glyph in the colour.
void addBadges(SampleData& data, const std::string& path, const char* colour, const char* glyph) {
  // Both badges share the base path, the dark one with a "_dark" suffix, matching the icon and
  // iconDark addresses built for categories and goal types.
  data.media[path + ".svg"] = badgeImage(colour, "#FFFFFF", glyph);
  data.media[path + "_dark.svg"] = badgeImage("#1F2937", colour, glyph);
}

class Generator {
public:
  // today is stored first because every later step measures dates from it.
  Generator(Day today, std::uint64_t seed) : random_(seed) { data_.today = today; }

  SampleData run() {
    data_.customerId = "CUST-100245";
    data_.transfersCategoryId = kTransfers;
    addCategories();
    addBrands();
    addTransactions();
    addReports();
    addBudgets();
    addAccountsAndGoals();
    // The same fallback picture is stored under two names, one at the media root and one under
    // "goals/".
    data_.media["no-image-provided.img"] = badgeImage("#CBD5E1", "#475569", "?");
    data_.media["goals/no-image-provided.img"] = badgeImage("#CBD5E1", "#475569", "?");
    // data_ is moved out, so a second run() would start from a moved-from SampleData.
    return std::move(data_);
  }

private:
  void addCategories() {
    for (const CategorySeed& seed : kCategories) {
      const std::string slug = slugOf(seed.name);
      vesk::Category category;
      category.categID = seed.id;
      category.name = seed.name;
      category.factor = 1.0;
      category.icon = "/media/categories/" + slug + ".svg";
      category.iconDark = "/media/categories/" + slug + "_dark.svg";
      data_.categories.push_back(category);
      addBadges(data_, "categories/" + slug, seed.colour, seed.glyph);
    }
  }

  void addBrands() {
    for (const BrandSeed& seed : kBrands) {
      const std::string logo = "brands/" + slugOf(seed.name) + ".svg";
      data_.brands.push_back(Brand{seed.id, seed.name, logo, seed.categoryId});
      data_.media[logo] = badgeImage(seed.colour, "#FFFFFF", initials(seed.name));
    }
  }

  // The id must be one of kCategories: there is no not-found case, and end() would be
  // dereferenced.
  const vesk::Category& category(const std::string& id) const {
    return *std::find_if(data_.categories.begin(), data_.categories.end(),
                         [&id](const vesk::Category& c) { return c.categID == id; });
  }

  // Adds one transaction; card payments carry a time of day, bank postings only the date.
  StoredTransaction& add(Day day, int secondOfDay, const std::string& categoryId, double amount,
                         std::string description, const BrandSeed* brand, bool card) {
    StoredTransaction stored;
    stored.day = day;
    // The day's seconds since the epoch plus the second of the day. Bank postings use second 0, so
    // they sort before that day's card payments.
    stored.sortKey = std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count() + secondOfDay;
    stored.cardPayment = card;
    vesk::VeskTransaction& t = stored.record;
    t.rawDescription = std::move(description);
    t.categoryID = categoryId;
    t.category = category(categoryId);
    t.amount = roundAmount(amount);
    t.currencyCode = "AED";
    // Card payments get a full timestamp with random microseconds, while postings carry only the
    // date.
    t.transactionDate = card ? timestampText(day, secondOfDay, random_.below(1000000)) : dateText(day);
    t.isBrandValid = true;
    t.isLogoValid = true;
    t.isCategoryValid = true;
    if (brand != nullptr) {
      stored.brandId = brand->id;
      t.brandName = brand->name;
      t.brandLogo = "brands/" + slugOf(brand->name) + ".svg";
    }
    data_.transactions.push_back(std::move(stored));
    return data_.transactions.back();
  }

  StoredTransaction& pay(Day day, const BrandSeed& brand, std::optional<double> fixed = std::nullopt) {
    const double amount = fixed ? *fixed : random_.between(brand.low, brand.high);
    // Card times fall from 07:00 up to one second before 22:00: 7*3600 plus 0 to 15*3600 - 1
    // seconds.
    const int second = 7 * 3600 + random_.below(15 * 3600);
    const std::string where = random_.chance(0.8) ? " DUBAI AE" : " ABU DHABI AE";
    // The amount is negated because spending is negative and income positive. The description is
    // the upper-cased brand name with one of two city suffixes, the first chosen 80% of the time.
    return add(day, second, brand.categoryId, -amount, "POS " + upper(brand.name) + where, &brand, true);
  }

  const BrandSeed& brand(const char* id) const {
    return *std::find_if(std::begin(kBrands), std::end(kBrands),
                         [id](const BrandSeed& b) { return std::string_view(b.id) == id; });
  }

  // Collects the category's brands on each call and picks one uniformly. The category must have at
  // least one brand, or below(0) would divide by zero.
  const BrandSeed& anyBrandOf(const char* categoryId) {
    std::vector<const BrandSeed*> choices;
    for (const BrandSeed& b : kBrands) {
      if (std::string_view(b.categoryId) == categoryId) choices.push_back(&b);
    }
    return *choices[static_cast<std::size_t>(random_.below(static_cast<int>(choices.size())))];
  }

  void addTransactions() {
    // 364 days back plus today makes 365 days inclusive.
    const Day first = data_.today - std::chrono::days(364);
    // Three trips a year: a flight a few weeks ahead, then hotel nights.
    std::vector<Day> tripStarts = {first + std::chrono::days(70), first + std::chrono::days(190),
                                   first + std::chrono::days(320)};
    // For each trip, the flight is paid 21 days before it starts, the hotel on its fifth day
    // (start + 4), and there is dining on each of its five days. For the first trip, starting on
    // day 70, the flight falls on day 49, inside the year.
    for (Day day = first; day <= data_.today; day += std::chrono::days(1)) {
      const unsigned dom = static_cast<unsigned>(std::chrono::year_month_day(day).day());
      const int wd = weekday(day);
      const bool weekend = wd == 6 || wd == 0;
      bool onTrip = false;
      for (Day start : tripStarts) {
        if (day == start - std::chrono::days(21)) pay(day, brand("330"));
        if (day >= start && day < start + std::chrono::days(5)) onTrip = true;
        if (day == start + std::chrono::days(4)) pay(day, brand("331"));
      }

      // Monthly postings
      if (dom == 1) add(day, 0, "13", -6500, "STANDING ORDER PALM PROPERTIES RENT", &brand("335"), false);
      if (dom == 5) pay(day, brand("317"));
      if (dom == 6) pay(day, brand("318"));
      if (dom == 10) pay(day, brand("319"));
      if (dom == 11) pay(day, brand("320"));
      if (dom == 12) pay(day, brand("327"));
      if (dom == 15) pay(day, brand("328"));
      if (dom == 20) pay(day, brand("329"));
      if (dom == 3) pay(day, brand("333"));
      // Salary arrives on the 25th and the savings transfer leaves on the 26th, both as date-only
      // postings.
      if (dom == 25) add(day, 0, kSalary, 24000, "SALARY ACME TRADING LLC", nullptr, false);
      if (dom == 26) add(day, 0, kTransfers, -2000, "TRANSFER TO SAVINGS ACCOUNT 8830", nullptr, false);
      // Months 1, 4, 7 and 10 (month % 3 == 1) get the school fee on the 8th.
      if (dom == 8 && static_cast<unsigned>(std::chrono::year_month_day(day).month()) % 3 == 1) {
        pay(day, brand("334"));
      }

      // Everyday spending
      if (random_.chance(weekend ? 0.55 : 0.3)) pay(day, anyBrandOf("1"));
      // chance() is evaluated before onTrip, so a trip day forces a dining payment without
      // changing the number of draws.
      if (random_.chance(weekend ? 0.6 : 0.35) || onTrip) pay(day, anyBrandOf("2"));
      // On weekends the && stops before chance(), so no draw is taken. The order of the operands
      // decides which draws happen.
      if (!weekend && random_.chance(0.6)) pay(day, anyBrandOf("3"));
      if (random_.chance(0.35)) pay(day, random_.chance(0.5) ? brand("312") : brand("313"));
      // Every Monday a toll of 4 × (2..6), that is 8 to 24.
      if (wd == 1) pay(day, brand("315"), 4.0 * (2 + random_.below(5)));
      // The metro card is topped up with 100 on the 2nd and 50 on the 16th.
      if (dom == 2 || dom == 16) pay(day, brand("314"), dom == 2 ? 100.0 : 50.0);
      if (wd == 4 && random_.chance(0.85)) pay(day, brand("316"));
      if (random_.chance(weekend ? 0.16 : 0.05)) pay(day, anyBrandOf("8"));
      if (weekend && random_.chance(0.2)) pay(day, anyBrandOf("9"));
      if (random_.chance(0.06)) pay(day, brand("332"));
      // The 18th always pays. A draw is taken only on the 4th, which pays 30% of the time.
      if (dom == 18 || (dom == 4 && random_.chance(0.3))) pay(day, brand("336"));

      // Now and then money comes back or from friends
      if (random_.chance(0.02)) {
        add(day, 9 * 3600 + random_.below(8 * 3600), kRefunds, random_.between(40, 450),
            "REFUND MERCHANDISE RETURN", nullptr, false);
      }
      if (random_.chance(0.03)) {
        add(day, 0, kTransfers, random_.between(250, 1200), "TRANSFER FROM A. KHAN", nullptr, false);
      }
    }

    // stable_sort keeps generation order among equal keys. The ids are then given in time order
    // from 100001.
    std::stable_sort(data_.transactions.begin(), data_.transactions.end(),
                     [](const StoredTransaction& a, const StoredTransaction& b) { return a.sortKey < b.sortKey; });
    std::int64_t id = 100001;
    for (StoredTransaction& stored : data_.transactions) {
      vesk::VeskTransaction& t = stored.record;
      t.id = id++;
      // Derived from the id: 100001 gives "GTX-" + (7400000000 + 100001*37) = "GTX-7403700037".
      t.globalTxID = "GTX-" + std::to_string(7400000000LL + t.id * 37);
      // Tags and notes are drawn here, after the sort, so their draws follow time order rather
      // than generation order.
      addTagsAndNotes(stored);
    }
    // These are the tags offered for choosing, beyond the ones attached above.
    data_.extraTags = {"business", "family", "gift", "health", "reimbursable", "subscription", "vacation", "weekend"};
  }

  void addTagsAndNotes(StoredTransaction& stored) {
    vesk::VeskTransaction& t = stored.record;
    std::vector<std::string> tags;
    const std::string& c = t.categoryID;
    const int wd = weekday(stored.day);
    if (c == "10") tags.push_back("vacation");
    if (c == "15") tags.push_back("subscription");
    if (c == "2" && (wd == 6 || wd == 0) && random_.chance(0.25)) tags.push_back("weekend");
    if (c == "8" && random_.chance(0.08)) tags.push_back("gift");
    if (c == "4" && random_.chance(0.1)) {
      tags.push_back("business");
      tags.push_back("reimbursable");
    }
    if (c == "1" && random_.chance(0.12)) tags.push_back("family");
    if (c == "11" && random_.chance(0.5)) tags.push_back("health");
    // When no rule applies, tags stay unset rather than becoming an empty list.
    if (!tags.empty()) t.tags = tags;
    // Only outgoing payments get a note, about 4% of them.
    if (t.amount < 0 && random_.chance(0.04)) {
      t.userNote = kNotes[random_.below(static_cast<int>(std::size(kNotes)))];
    }
  }

  // A handful of recent transactions the customer reported, in every report state.
  void addReports() {
    struct ReportSeed {
      vesk::Status status;
      const char* what;  // "brand", "category", "logo"
    };
    constexpr ReportSeed reports[] = {
        {vesk::Status::reported, "brand"},    {vesk::Status::pending, "category"},
        {vesk::Status::inProgress, "logo"},   {vesk::Status::updated, "category"},
        {vesk::Status::closed, "brand"},      {vesk::Status::reported, "category"},
        {vesk::Status::pending, "logo"},      {vesk::Status::closed, "category"},
    };
    std::vector<StoredTransaction*> candidates;
    for (StoredTransaction& stored : data_.transactions) {
      // Only card payments strictly after today minus 90 days qualify. Each has a brandName, since
      // pay() always passes a brand, and the brand report below relies on that.
      if (stored.cardPayment && stored.day > data_.today - std::chrono::days(90)) candidates.push_back(&stored);
    }
    // The index starts at size/17 and steps by size/9 + 1 modulo the size. With 180 candidates
    // that gives 10, then 31, 52, 73 and so on. With very few candidates a transaction can be
    // picked again, and the later report overwrites its review.
    std::size_t index = candidates.size() / 17;
    for (const ReportSeed& report : reports) {
      if (candidates.empty()) break;
      index = (index + candidates.size() / 9 + 1) % candidates.size();
      StoredTransaction& stored = *candidates[index];
      vesk::VeskTransaction& t = stored.record;
      // The report opens two days after the payment, but never after today. A closing date comes
      // three days after opening, with the same clamp.
      const Day opened = std::min(stored.day + std::chrono::days(2), data_.today);
      vesk::Review review;
      review.status = report.status;
      review.reportOpenDate = timestampText(opened, 10 * 3600 + random_.below(6 * 3600), random_.below(1000000));
      if (report.status == vesk::Status::closed || report.status == vesk::Status::updated) {
        review.reportCloseDate = timestampText(std::min(opened + std::chrono::days(3), data_.today), 15 * 3600, 0);
      }
      const std::string_view what = report.what;
      if (what == "brand") {
        t.isBrandValid = false;
        t.userEditedBrandName = *t.brandName + " Express";
      } else if (what == "logo") {
        t.isLogoValid = false;
      } else {
        // Shopping is suggested as Personal Care (14); every other category is suggested as
        // Shopping (8).
        const std::string suggested = t.categoryID == "8" ? "14" : "8";
        t.isCategoryValid = false;
        t.userEditedCategoryId = suggested;
        t.suggestedCategory = category(suggested);
        // An updated report applies the suggestion: the category switches and is valid again.
        if (report.status == vesk::Status::updated) {
          t.categoryID = suggested;
          t.category = category(suggested);
          t.isCategoryValid = true;
        }
      }
      t.review = review;
    }
  }

  void addBudgets() {
    data_.monthlyBudget = 17000;
    // 16,650 of the 17,000 handed out, so the budget list has room to step up; subscriptions are spent on but
    // have no budget, so they show only while allocating.
    data_.categoryBudgets = {{"1", 2200}, {"2", 1400}, {"3", 300},   {"4", 700},  {"5", 600},
                             {"6", 1000}, {"7", 700},  {"8", 1500},  {"9", 300},  {"10", 1200},
                             {"11", 500}, {"12", 450}, {"13", 5500}, {"14", 300}};
  }

  vesk::Transfer transfer(const char* type, double amount, Day day) {
    vesk::Transfer t;
    t.type = type;
    t.amount = roundAmount(amount);
    // Transfer times fall from 09:00 up to one second before 17:00.
    t.timestamp = timestampText(day, 9 * 3600 + random_.below(8 * 3600), random_.below(1000000));
    return t;
  }

  void addAccountsAndGoals() {
    vesk::Account current;
    current.id = 1;
    current.name = "Current Account ••4521";
    vesk::Account savings;
    savings.id = 2;
    savings.name = "Savings Account ••8830";
    data_.accounts = {current, savings};

    for (const GoalTypeSeed& seed : kGoalTypes) {
      vesk::GoalType type;
      type.id = seed.id;
      type.label = seed.label;
      type.icon = std::string("/media/goal_types/") + seed.slug + ".svg";
      type.iconDark = std::string("/media/goal_types/") + seed.slug + "_dark.svg";
      data_.goalTypes.push_back(type);
      addBadges(data_, std::string("goal_types/") + seed.slug, seed.colour, seed.glyph);
    }

    const Day today = data_.today;
    struct GoalSeed {
      const char* label;
      std::int64_t typeId;
      const char* rule;
      double total;
      double saved;
      double perMonth;       // by amount: the monthly amount; by date: worked out from the deadline
      int deadlineInMonths;  // by date, and goals already reached (negative): months from this month
      int accountIndex;
      int monthsOfTransfers;
      const char* picture;   // a picture of its own, or none
    };
    constexpr GoalSeed seeds[] = {
        {"Summer in Japan", 1, "by_date", 15000, 6200, 0, 8, 0, 6, "japan"},
        {"Emergency fund", 2, "by_amount", 30000, 12000, 1500, 0, 1, 8, nullptr},
        {"Car down payment", 3, "by_date", 40000, 8500, 0, 20, 1, 5, "car"},
        {"Kids' education", 5, "by_amount", 50000, 22000, 2000, 0, 1, 11, nullptr},
        {"New laptop", 7, "by_amount", 6000, 6000, 600, -2, 0, 10, "laptop"},
        {"Sister's wedding gift", 6, "by_date", 4000, 4000, 1000, -4, 0, 4, nullptr},
        {"Home deposit", 4, "by_amount", 120000, 9000, 3000, 0, 1, 3, nullptr},
        // More goals in progress than one page of the goal list holds, so the list pages.
        {"Umrah with the family", 1, "by_date", 9000, 3100, 0, 10, 1, 4, nullptr},
        {"New sofa", 4, "by_amount", 5000, 1200, 500, 0, 0, 3, nullptr},
        {"Master's degree", 5, "by_amount", 70000, 18000, 2500, 0, 1, 9, nullptr},
        {"Phone upgrade", 7, "by_date", 4500, 900, 0, 6, 0, 2, nullptr},
        {"Rainy day buffer", 2, "by_amount", 10000, 2500, 750, 0, 1, 5, nullptr},
        {"Family road trip", 8, "by_date", 7000, 1750, 0, 9, 0, 3, nullptr},
        {"Wedding anniversary", 6, "by_date", 6000, 2400, 0, 7, 0, 4, nullptr},
    };
    for (const GoalSeed& seed : seeds) {
      vesk::Goal goal;
      goal.id = data_.nextGoalId++;
      // Goals whose saved amount reaches the total, here the laptop and the wedding gift, start as
      // completed.
      goal.status = seed.saved >= seed.total ? "completed" : "in_progress";
      goal.type = data_.goalTypes[static_cast<std::size_t>(seed.typeId - 1)];
      goal.label = seed.label;
      goal.rule = seed.rule;
      goal.totalAmount = seed.total;
      goal.savedAmount = seed.saved;
      const Day thisMonth = firstOfMonth(today);
      const double remaining = seed.total - seed.saved;
      // A negative deadline marks a goal already reached: its deadline lies that many months in
      // the past and keeps the seed's monthly amount.
      if (seed.deadlineInMonths < 0) {
        goal.deadline = monthText(addMonths(thisMonth, seed.deadlineInMonths));
        goal.amountPerMonth = seed.perMonth;
      } else if (std::string_view(seed.rule) == "by_amount") {
        goal.amountPerMonth = seed.perMonth;
        // The deadline follows from the monthly amount: the emergency fund has 18000 left at 1500
        // a month, which is ceil(12) = 12 months from this month.
        goal.deadline = monthText(addMonths(thisMonth, static_cast<int>(std::ceil(remaining / seed.perMonth))));
      } else {
        goal.deadline = monthText(addMonths(thisMonth, seed.deadlineInMonths));
        // The monthly amount follows from the deadline: the Japan goal has 8800 left over 8
        // months, which is 1100. deadlineInMonths must be positive on this path.
        goal.amountPerMonth = roundAmount(remaining / seed.deadlineInMonths);
      }
      goal.account = data_.accounts[static_cast<std::size_t>(seed.accountIndex)];
      if (seed.picture != nullptr) {
        const std::string path = std::string("goals/") + seed.picture + ".svg";
        goal.imageURL = "/media/" + path;
        // The picture takes the goal type's colour and the label's initials, such as "CD" for the
        // car goal.
        data_.media[path] = badgeImage(kGoalTypes[seed.typeId - 1].colour, "#FFFFFF", initials(seed.label));
      }
      // The saved amount arrived in monthly steps, the last one completing it; every third from the savings plan.
      std::vector<vesk::Transfer> transfers;
      const int count = seed.monthsOfTransfers;
      // Transfers end today, or for reached goals on their past deadline.
      const Day last = seed.deadlineInMonths < 0 ? addMonths(today, seed.deadlineInMonths) : today;
      double left = seed.saved;
      for (int i = count - 1; i >= 0; --i) {
        // Equal rounded shares, with whatever is left going to the last one (i == 0), so the sum
        // equals saved. 6000 over 10 gives ten 600s, and 1750 over 3 gives 583.33, 583.33 and
        // 583.34.
        const double amount = i == 0 ? left : roundAmount(seed.saved / count);
        left -= amount;
        // Each earlier step is one month further back, minus 0 to 4 days. They are pushed oldest
        // first.
        const Day day = addMonths(last, -i) - std::chrono::days(random_.below(5));
        // The steps with i % 3 == 1 are tagged "savings"; the rest are tagged "goals".
        transfers.push_back(transfer(i % 3 == 1 ? "savings" : "goals", amount, day));
      }
      goal.transfers = transfers;
      data_.goals.push_back(goal);
    }

    vesk::SavingsConfig plan;
    plan.fixedAmount = vesk::FixedAmount{500.0, std::string("monthly")};
    plan.roundUp = vesk::RoundUp{5.0};
    plan.leftover = true;
    plan.budgetAlert = true;
    data_.savingsConfig = plan;
    // The plan starts on the first of the month containing the day 180 days ago. Card payments
    // from then on get a round-up to the next 5.
    data_.savingsStart = firstOfMonth(today - std::chrono::days(180));
    for (StoredTransaction& stored : data_.transactions) {
      if (stored.cardPayment && stored.day >= data_.savingsStart) stored.record.roundedAmount = roundedUp(stored.record.amount, 5.0);
    }
  }

  SeededRandom random_;
  SampleData data_;
};

}  // namespace

// Rounds to cents with std::round, halves away from zero: 583.333 gives 583.33.
double roundAmount(double value) { return std::round(value * 100.0) / 100.0; }

// Counts calendar months touched, inclusive: Jan 31 to Feb 1 gives 2, and an end before the start
// gives 0.
int monthsTouched(Day start, Day end) { return std::max(0, monthsBetween(start, end) + 1); }

std::optional<double> roundedUp(double amount, double factor) {
  if (factor <= 0 || amount >= 0) return std::nullopt;
  const double magnitude = std::fabs(amount);
  // Example: -12.30 with factor 5 gives ceil(2.46) * 5 = 15 and a round-up of 2.70. The small
  // epsilon keeps an exact multiple like -15, whose quotient may come out a hair above 3, from
  // rounding up to 20.
  const double up = std::ceil(magnitude / factor - 1e-9) * factor;
  // A payment already on a multiple of the factor gets no round-up.
  if (up - magnitude < 0.005) return std::nullopt;
  return roundAmount(up - magnitude);
}

SampleData makeSampleData(Day today, std::uint64_t seed) { return Generator(today, seed).run(); }

}  // namespace demo::backend
