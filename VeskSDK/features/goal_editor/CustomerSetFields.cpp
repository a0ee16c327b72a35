/*
 * Takes a sent goal body and keeps only the fields the customer sets, and decides whether a goal
 * read again holds an edit. Fields are compared through `holdsWhatWasSent`. A picture is checked
 * separately, by its address changing.
 */
#include "VeskSDK/features/goal_editor/CustomerSetFields.hpp"

#include <string>

#include "VeskSDK/core/WriteOutcome.hpp"

namespace vesk {

// Not an object gives an empty object; null or missing keys are left out.
platform::Json customerSetFields(const platform::Json& sent) {
    platform::Json fields = platform::Json::object();
    if (!sent.is_object()) return fields;
    const auto copy = [&](const char* key) {
        if (sent.contains(key) && !sent[key].is_null()) fields[key] = sent[key];
    };
    copy("label");
    copy("rule");
    copy("total_amount");
    // A rule that is missing or not a string copies neither half of the plan. With "by_date", only
    // the deadline is copied, even if an amount per month was also sent.
    const std::string rule = sent.contains("rule") && sent["rule"].is_string() ? sent["rule"].get<std::string>() : "";
    if (rule == "by_date") copy("deadline");
    if (rule == "by_amount") copy("amount_per_month");
    for (const char* record : {"type", "account"}) {
        // Only the id of a type or account is compared, and only when it is an object that carries
        // one.
        if (sent.contains(record) && sent[record].is_object() && sent[record].contains("id"))
            fields[record] = platform::Json{{"id", sent[record]["id"]}};
    }
    return fields;
}

bool holdsEdit(const Goal& before, const Goal& now, const platform::Json& sent) {
    try {
        if (!holdsWhatWasSent(platform::encodeJson(now), customerSetFields(sent))) return false;
    } catch (...) {
        return false;
    }
    const auto picture = sent.is_object() ? sent.find("image_base64") : sent.end();
    // A missing, non-string or empty picture counts as no picture sent.
    const bool pictureSent = picture != sent.end() && picture->is_string() && !picture->get_ref<const std::string&>().empty();
    // A sent picture needs a picture address that is present and differs from the one before.
    return !pictureSent || (now.imageURL && now.imageURL != before.imageURL);
}

}  // namespace vesk
