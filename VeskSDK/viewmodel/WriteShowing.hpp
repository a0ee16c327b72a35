#pragma once
// A view's showing over a write of the customer's record (`OwnedWrite::sheetOpened`), kept per view identity: the
// view opens and closes it (on appear and disappear, or as its popup's flag goes), and it ends at the latest when the
// identity goes, however that goes: removed from its screen, a lazy stack's row dropped, or its window torn down,
// which tells the views nothing. A write's late answer then finds the showing that sent it gone, and its outcome is
// told where the customer is now.
//
// Copies of the view value (in closures and tasks) read the mark and may open or close the showing; they do not keep
// it up. Main thread only.
#include <cstdint>
#include <memory>
#include <utility>

#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/ui/DynamicProperty.hpp"

namespace vesk {

class WriteShowing {
public:
    explicit WriteShowing(std::shared_ptr<OwnedWrite> write) : cell_(std::make_shared<Cell>(std::move(write))) {}
    WriteShowing(const WriteShowing& other) : cell_(other.cell_), bound_(other.bound_) { bind(); }
    WriteShowing& operator=(const WriteShowing& other) {
        cell_ = other.cell_;
        return *this;
    }

    // The mark of the showing opened last, up or gone since; 0 before any (a view drawn in no window).
    std::uint64_t mark() const { return cell_->mark; }
    // Whether the view shows the write now: its showing is up, or none was ever opened.
    bool up() const { return cell_->mark == 0 || cell_->write->sheetUp(cell_->mark); }
    // A showing begins (the one before ends); the showing ends.
    void open() const {
        cell_->close();
        cell_->mark = cell_->write->sheetOpened();
    }
    void close() const { cell_->close(); }

private:
    struct Cell {
        explicit Cell(std::shared_ptr<OwnedWrite> w) : write(std::move(w)) {}
        void close() const {
            if (mark != 0) write->sheetWent(mark);
        }
        std::shared_ptr<OwnedWrite> write;
        std::uint64_t mark = 0;
    };
    // The identity's own hold: when it goes, so does the showing.
    struct Slot final : platform::DynamicSlot {
        std::shared_ptr<Cell> cell;
        ~Slot() override {
            if (cell) cell->close();
        }
    };

    void bind() {
        auto* binder = platform::DynamicPropertyBinder::current();
        if (!binder || bound_) return;
        bound_ = true;
        const auto write = cell_->write;
        Slot& slot = binder->nextSlot<Slot>([&write] {
            auto made = std::make_unique<Slot>();
            made->cell = std::make_shared<Cell>(write);
            return made;
        });
        cell_ = slot.cell;
    }

    std::shared_ptr<Cell> cell_;
    bool bound_ = false;
};

}  // namespace vesk
