#include "platform/ordered_writer.h"

#include <utility>

namespace sy {

OrderedWriter::~OrderedWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_writer_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void OrderedWriter::submit(std::function<void()> work, std::function<void()> finish) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Job{std::move(work), std::move(finish)});
        // The thread starts with the first job, so a game that never writes in the
        // background never has one.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_writer_.notify_one();
}

bool OrderedWriter::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty() || !written_.empty();
}

bool OrderedWriter::has_finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !written_.empty();
}

void OrderedWriter::set_on_work_done(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    on_work_done_ = std::move(fn);
}

void OrderedWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_writer_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and every job is written
        // The job stays first in the queue while it is written, so busy() holds throughout.
        std::function<void()> work = std::move(queue_.front().work);
        lock.unlock();
        if (work) work();
        work = nullptr; // what the job holds goes with it, here, before anyone hears it is done
        lock.lock();
        written_.push_back(std::move(queue_.front()));
        queue_.pop_front();
        const std::function<void()> notify = on_work_done_;
        work_done_.notify_all();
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
            std::lock_guard<std::mutex> lock(mutex_);
            if (written_.empty()) return;
            finish = std::move(written_.front().finish);
            written_.pop_front();
        }
        if (finish) finish();
    }
}

void OrderedWriter::wait_idle() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        work_done_.wait(lock, [this] { return queue_.empty(); });
    }
    deliver();
}

} // namespace sy
