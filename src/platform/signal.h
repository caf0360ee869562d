#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sy {

// A small typed notification. Handlers run in the order they connected (within their order
// group, see connect_at); a handler may connect or disconnect one while the signal is being
// emitted, and one connected then first hears the next emit.
template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

private:
    struct Slot {
        Id id;
        int order;
        Handler fn;
    };

public:
    Id connect(Handler h) { return connect_at(0, std::move(h)); }
    // Handlers of a lower order run first, equal orders in the order they connected; a
    // notifier uses it where some hearers must follow the others.
    Id connect_at(int order, Handler h) {
        const Id id = ++last_id_;
        if (depth_ > 0) {
            joining_.push_back({id, order, std::move(h)});
        } else {
            slots_.insert(after_order(order), {id, order, std::move(h)});
        }
        return id;
    }
    void disconnect(Id id) {
        for (auto* list : {&slots_, &joining_}) {
            for (auto& s : *list) {
                if (s.id == id) s.id = 0;
            }
        }
        if (depth_ == 0) compact();
    }
    void disconnect_all() {
        for (auto* list : {&slots_, &joining_}) {
            for (auto& s : *list)
                s.id = 0;
        }
        if (depth_ == 0) compact();
    }
    void emit(Args... args) {
        ++depth_;
        // Handlers connected during emit wait in joining_ for the next one.
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].id != 0) {
                Handler h = slots_[i].fn; // the slot vector may grow while it runs
                h(args...);
            }
        }
        if (--depth_ == 0) compact();
    }
    std::size_t size() const {
        const auto live = [](const Slot& s) { return s.id != 0; };
        return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), live) +
                                        std::count_if(joining_.begin(), joining_.end(), live));
    }

private:
    typename std::vector<Slot>::iterator after_order(int order) {
        return std::upper_bound(slots_.begin(), slots_.end(), order,
                                [](int o, const Slot& s) { return o < s.order; });
    }
    void compact() {
        const auto dead = [](const Slot& s) { return s.id == 0; };
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(), dead), slots_.end());
        for (Slot& s : joining_) {
            if (s.id != 0) slots_.insert(after_order(s.order), std::move(s));
        }
        joining_.clear();
    }
    std::vector<Slot> slots_;
    std::vector<Slot> joining_;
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
