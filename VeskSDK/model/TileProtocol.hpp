#pragma once
// How generic rows and bars read a record without knowing its type. A record conforms through an `asTile(record)`
// function declared next to it, which hands out a tile holding a copy of the record.

#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/EitherIntOrString.hpp"

namespace platform {
enum class ColorScheme;
}

namespace vesk {

class TileProtocol {
public:
  virtual ~TileProtocol() = default;

  virtual EitherIntOrString id() const = 0;                    // identity within a list
  virtual std::string title() const = 0;                       // main line
  virtual std::optional<std::string> subtitle() const = 0;     // second line
  virtual std::optional<std::string> trailing() const = 0;     // trailing text
  virtual double value() const = 0;                            // the amount the tile or bar stands for
  virtual std::string leadingImage(platform::ColorScheme scheme) const = 0;  // image address; empty for none
};

// Budget rows.
class CategoryTileProtocol : public TileProtocol {
public:
  virtual std::optional<std::string> subtrailing() const = 0;
  virtual std::optional<std::string> subtrailingValue() const = 0;
  virtual double percentage() const = 0;
  virtual double percentageLeft() const = 0;
};

}  // namespace vesk
