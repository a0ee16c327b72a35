#pragma once
// Who is reading published values on this thread. A view names itself the reader while it evaluates its body and
// brings its content up to date; a value that only its readers follow (`Announce::toReaders`) notes the reader at
// each read and tells it when the value is written, so a write reaches the views that show the value and no other.
#include <memory>

namespace platform {

class ValueReader {
public:
    virtual ~ValueReader() = default;
    // A value read since the reader last evaluated has been written.
    virtual void readValueChanged() const = 0;
};

class ReaderScope {
public:
    explicit ReaderScope(std::shared_ptr<const ValueReader> reader);
    ~ReaderScope();
    ReaderScope(const ReaderScope&) = delete;
    ReaderScope& operator=(const ReaderScope&) = delete;

    // The innermost reader of this thread; null outside every scope (a tap handler, a view model's own code).
    static const std::shared_ptr<const ValueReader>* current();

private:
    std::shared_ptr<const ValueReader> reader_;
    ReaderScope* previous_;
};

}  // namespace platform
