#pragma once
// A view's showing over writes of the customer's record, kept per view identity: the view opens and closes it (on
// appear and disappear, or as its popup's or sheet's flag goes), and it ends at the latest when the identity goes,
// however that goes: removed from its screen, a lazy stack's row dropped, or its window torn down, which tells the
// views nothing. A write begun from the view is sent from the showing up then (`mark`); its late answer finds that
// showing gone once it has, and its outcome is told where the customer is now (`OwnedWrite::tell`).
//
// Copies of the view value (in closures and tasks) read the showing and may open or close it; they do not keep it
// up. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "platform/ui/DynamicProperty.hpp"

namespace vesk {

class WriteShowing {
public:
    WriteShowing() : cell_(std::make_shared<Cell>()) {}
    WriteShowing(const WriteShowing& other) : cell_(other.cell_), bound_(other.bound_) { bind(); }
    WriteShowing& operator=(const WriteShowing& other) {
        cell_ = other.cell_;
        return *this;
    }

    // The showing opened last, up or gone since: what a write begun now is sent from. None before any (a view drawn
    // in no window, whose writes count as sent from a showing still up).
    ShowingRef mark() const { return cell_->current; }
    // Whether the view shows the write now: its showing is up, or none was ever opened.
    bool up() const { return !cell_->current || cell_->current->up; }
    // A showing begins (the one before ends); the showing ends.
    void open() const {
        cell_->close();
        cell_->current = std::make_shared<ShowingMark>(ShowingMark{.up = true, .view = cell_->view});
    }
    void close() const { cell_->close(); }
    // Whether `ended` was sent from a showing of this view (which reads what its own write did with it); and from one
    // still up (which tells it, `OwnedWrite::tell`, and reads it as it tells).
    bool sent(const WriteEnded& ended) const { return ended.from && ended.from->view == cell_->view; }
    bool tells(const WriteEnded& ended) const { return sent(ended) && ended.from->up; }
    // What the view does as a showing of it ends, however it ends. Kept only for a view bound to its identity (a
    // value drawn in no window ends with nobody).
    void whenEnded(std::function<void()> action) const {
        if (cell_->owned) cell_->ended = std::move(action);
    }

private:
    struct Cell {
        Cell() : view(++views()) {}
        void close() {
            if (!current || !current->up) return;
            current->up = false;
            if (ended) ended();
        }
        static std::uint64_t& views() {
            static std::uint64_t count = 0;
            return count;
        }
        std::uint64_t view;
        std::shared_ptr<ShowingMark> current;
        std::function<void()> ended;
        bool owned = false;
    };
    // The identity's own hold: when it goes, so does the showing.
    struct Slot final : platform::DynamicSlot {
        std::shared_ptr<Cell> cell;
        ~Slot() override {
            if (!cell) return;
            cell->close();
            // The action may hold a copy of the view, and so this cell.
            cell->ended = nullptr;
        }
    };

    void bind() {
        auto* binder = platform::DynamicPropertyBinder::current();
        if (!binder || bound_) return;
        bound_ = true;
        Slot& slot = binder->nextSlot<Slot>([] {
            auto made = std::make_unique<Slot>();
            made->cell = std::make_shared<Cell>();
            made->cell->owned = true;
            return made;
        });
        cell_ = slot.cell;
    }

    std::shared_ptr<Cell> cell_;
    bool bound_ = false;
};

}  // namespace vesk
