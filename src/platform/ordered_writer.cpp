#include "platform/ordered_writer.h"

#include <utility>

namespace sy {

OrderedWriter::~OrderedWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake_writer.notify_all();
    if (_thread.joinable()) _thread.join();
}

void OrderedWriter::submit(std::function<void()> work, std::function<void()> finish) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(Job{std::move(work), std::move(finish)});
        // The thread starts with the first job, so a game that never writes in the
        // background never has one.
        if (!_thread.joinable()) _thread = std::thread([this] { run(); });
    }
    _wake_writer.notify_one();
}

bool OrderedWriter::busy() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_queue.empty() || !_written.empty();
}

bool OrderedWriter::has_finished() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_written.empty();
}

void OrderedWriter::set_on_work_done(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_mutex);
    _on_work_done = std::move(fn);
}

void OrderedWriter::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake_writer.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return; // stopping, and every job is written
        // The job stays first in the queue while it is written, so busy() holds throughout.
        std::function<void()> work = std::move(_queue.front().work);
        lock.unlock();
        if (work) work();
        work = nullptr; // what the job holds goes with it, here, before anyone hears it is done
        lock.lock();
        _written.push_back(std::move(_queue.front()));
        _queue.pop_front();
        const std::function<void()> notify = _on_work_done;
        _work_done.notify_all();
        if (notify) {
            lock.unlock();
            notify();
            lock.lock();
        }
    }
}

void OrderedWriter::deliver() {
    // One at a time: a finish that saves again (and so delivers) keeps the order.
    for (;;) {
        std::function<void()> finish;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_written.empty()) return;
            finish = std::move(_written.front().finish);
            _written.pop_front();
        }
        if (finish) finish();
    }
}

void OrderedWriter::wait_idle() {
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _work_done.wait(lock, [this] { return _queue.empty(); });
    }
    deliver();
}

} // namespace sy
