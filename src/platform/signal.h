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
        const Id id = ++_last_id;
        if (_depth > 0) {
            _joining.push_back({id, order, std::move(h)});
        } else {
            _slots.insert(after_order(order), {id, order, std::move(h)});
        }
        return id;
    }
    void disconnect(Id id) {
        for (auto* list : {&_slots, &_joining}) {
            for (auto& s : *list) {
                if (s.id == id) s.id = 0;
            }
        }
        if (_depth == 0) compact();
    }
    void disconnect_all() {
        for (auto* list : {&_slots, &_joining}) {
            for (auto& s : *list)
                s.id = 0;
        }
        if (_depth == 0) compact();
    }
    void emit(Args... args) {
        ++_depth;
        // Handlers connected during emit wait in _joining for the next one.
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].id != 0) {
                Handler h = _slots[i].fn; // the slot vector may grow while it runs
                h(args...);
            }
        }
        if (--_depth == 0) compact();
    }
    std::size_t size() const {
        const auto live = [](const Slot& s) { return s.id != 0; };
        return static_cast<std::size_t>(std::count_if(_slots.begin(), _slots.end(), live) +
                                        std::count_if(_joining.begin(), _joining.end(), live));
    }

private:
    typename std::vector<Slot>::iterator after_order(int order) {
        return std::upper_bound(_slots.begin(), _slots.end(), order,
                                [](int o, const Slot& s) { return o < s.order; });
    }
    void compact() {
        const auto dead = [](const Slot& s) { return s.id == 0; };
        _slots.erase(std::remove_if(_slots.begin(), _slots.end(), dead), _slots.end());
        for (Slot& s : _joining) {
            if (s.id != 0) _slots.insert(after_order(s.order), std::move(s));
        }
        _joining.clear();
    }
    std::vector<Slot> _slots;
    std::vector<Slot> _joining;
    Id _last_id = 0;
    int _depth = 0;
};

// Disconnects on destruction, so a screen's handlers die with the screen.
class Connection {
public:
    Connection() = default;
    template <class... A>
    Connection(Signal<A...>& s, typename Signal<A...>::Id id) : _undo([&s, id] { s.disconnect(id); }) {}
    Connection(Connection&& o) noexcept : _undo(std::move(o._undo)) { o._undo = nullptr; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            reset();
            _undo = std::move(o._undo);
            o._undo = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { reset(); }
    void reset() {
        if (_undo) _undo();
        _undo = nullptr;
    }

private:
    std::function<void()> _undo;
};

template <class... A, class F> Connection connect_scoped(Signal<A...>& s, F&& f) {
    return Connection(s, s.connect(std::forward<F>(f)));
}

} // namespace sy
