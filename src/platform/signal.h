#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sy {

// A small typed notification. Handlers run in the order they connected; a handler may
// disconnect itself (or another) while the signal is being emitted.
template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id connect(Handler h) {
        const Id id = ++last_id_;
        slots_.push_back({id, std::move(h)});
        return id;
    }
    void disconnect(Id id) {
        for (auto& s : slots_) {
            if (s.id == id) s.id = 0;
        }
        if (depth_ == 0) compact();
    }
    void disconnect_all() {
        for (auto& s : slots_)
            s.id = 0;
        if (depth_ == 0) compact();
    }
    void emit(Args... args) {
        ++depth_;
        const std::size_t n = slots_.size(); // handlers connected during emit wait for the next one
        for (std::size_t i = 0; i < n; ++i) {
            if (slots_[i].id != 0) {
                Handler h = slots_[i].fn; // the slot vector may grow while it runs
                h(args...);
            }
        }
        if (--depth_ == 0) compact();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.id != 0; }));
    }

private:
    struct Slot {
        Id id;
        Handler fn;
    };
    void compact() {
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.id == 0; }),
                     slots_.end());
    }
    std::vector<Slot> slots_;
    Id last_id_ = 0;
    int depth_ = 0;
};

// Disconnects on destruction, so a screen's handlers die with the screen.
class Connection {
public:
    Connection() = default;
    template <class... A>
    Connection(Signal<A...>& s, typename Signal<A...>::Id id) : undo_([&s, id] { s.disconnect(id); }) {}
    Connection(Connection&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            reset();
            undo_ = std::move(o.undo_);
            o.undo_ = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { reset(); }
    void reset() {
        if (undo_) undo_();
        undo_ = nullptr;
    }

private:
    std::function<void()> undo_;
};

template <class... A, class F> Connection connect_scoped(Signal<A...>& s, F&& f) {
    return Connection(s, s.connect(std::forward<F>(f)));
}

} // namespace sy
