#pragma once
// One table-driven check of the record coding rules, shared by the record families' tests.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.hpp"

namespace vesk::test {

struct WrongValue {
  std::string key;    // top-level key of the valid document
  std::string value;  // JSON text that must fail there
  std::string path;   // expected coding path of the failure
  platform::DecodingError::Kind kind = platform::DecodingError::Kind::typeMismatch;
};

struct RecordRules {
  std::string validDocument;              // every coded key present
  std::vector<std::string> requiredKeys;  // the others are optional
  std::vector<WrongValue> wrongValues;
};

template <class Record>
platform::Json reencoded(const platform::Json& document) {
  return platform::encodeJson(platform::decodeJsonValue<Record>(document));
}

inline platform::DecodingError::Kind failureKind(const std::function<void()>& decode, std::string* path) {
  try {
    decode();
  } catch (const platform::DecodingError& error) {
    *path = error.path();
    return error.kind();
  }
  ADD_FAILURE() << "decoded";
  return platform::DecodingError::Kind::dataCorrupted;
}

// Valid document, round trip, unknown keys, each required key missing and null, each optional key missing and null,
// and the wrong values: kinds and coding paths as the platform's decoder gives them.
template <class Record>
void checkRecordRules(const RecordRules& rules) {
  using Kind = platform::DecodingError::Kind;
  const platform::Json valid = platform::parseJson(rules.validDocument);
  SCOPED_TRACE(rules.validDocument);

  // Valid, and the round trip writes back exactly the keys it read.
  ASSERT_NO_THROW(platform::decodeJson<Record>(rules.validDocument));
  EXPECT_EQ(reencoded<Record>(valid), valid);
  const Record decoded = platform::decodeJsonValue<Record>(valid);
  EXPECT_EQ(platform::encodeJson(platform::decodeJson<Record>(platform::encodeJsonString(decoded))),
            platform::encodeJson(decoded));

  // Unknown keys change nothing.
  platform::Json extended = valid;
  extended["unknown_key"] = {{"nested", {1, 2, 3}}};
  EXPECT_EQ(reencoded<Record>(extended), valid);

  const std::set<std::string> required(rules.requiredKeys.begin(), rules.requiredKeys.end());
  for (const auto& [key, value] : valid.items()) {
    SCOPED_TRACE(key);
    platform::Json missing = valid;
    missing.erase(key);
    platform::Json null = valid;
    null[key] = nullptr;
    if (required.count(key)) {
      std::string path;
      EXPECT_EQ(failureKind([&] { platform::decodeJsonValue<Record>(missing); }, &path), Kind::keyNotFound);
      EXPECT_EQ(path, key);
      EXPECT_EQ(failureKind([&] { platform::decodeJsonValue<Record>(null); }, &path), Kind::valueNotFound);
      EXPECT_EQ(path, key);
    } else {
      // Missing and null are both absent, and absent is not written back.
      EXPECT_EQ(reencoded<Record>(missing), missing);
      EXPECT_EQ(reencoded<Record>(null), missing);
    }
  }
  for (const std::string& key : rules.requiredKeys) EXPECT_TRUE(valid.contains(key)) << key;

  for (const WrongValue& wrong : rules.wrongValues) {
    SCOPED_TRACE(wrong.key + " = " + wrong.value);
    platform::Json document = valid;
    document[wrong.key] = platform::parseJson(wrong.value);
    std::string path;
    const Kind kind = failureKind([&] { platform::decodeJsonValue<Record>(document); }, &path);
    EXPECT_EQ(kind, wrong.kind);
    EXPECT_EQ(path, wrong.path);
  }
}

}  // namespace vesk::test
