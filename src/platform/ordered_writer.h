#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sy {

// One background thread that runs file writes in the order they were handed over, so a
// frame never waits for the disk. Each job is split in two: its work runs on the writer
// thread and touches nothing but the file system and what the job itself owns; its
// finish runs back on the owner's thread, in hand-over order, when the owner delivers
// (so logs and notifications stay on the frame thread).
class OrderedWriter {
public:
    OrderedWriter() = default;
    // Waits for every job handed over to be written (their finishes are not run).
    ~OrderedWriter();
    OrderedWriter(const OrderedWriter&) = delete;
    OrderedWriter& operator=(const OrderedWriter&) = delete;

    void submit(std::function<void()> work, std::function<void()> finish);
    // Jobs handed over whose finish has not run yet.
    bool busy() const;
    // A job's work is done and its finish waits for deliver().
    bool has_finished() const;
    // Runs the finish of every job whose work is done, oldest first.
    void deliver();
    // Blocks until the work of every job handed over is done, then delivers.
    void wait_idle();
    // Called on the writer thread after each job's work (to wake the owner's loop).
    void set_on_work_done(std::function<void()> fn);

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> finish;
    };
    void run();

    mutable std::mutex _mutex;
    std::condition_variable _wake_writer;
    std::condition_variable _work_done;
    std::deque<Job> _queue;   // waiting or being written, oldest first
    std::deque<Job> _written; // work done, finish not yet run
    std::function<void()> _on_work_done;
    std::thread _thread;
    bool _stopping = false;
};

} // namespace sy
