#include "model/BackgroundRelease.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace korvel::BackgroundRelease {

namespace {

class ReleaseThread {
public:
    ReleaseThread() : thread_([this] { run(); }) {}
    ~ReleaseThread()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    ReleaseThread(const ReleaseThread&) = delete;
    ReleaseThread& operator=(const ReleaseThread&) = delete;

    void add(std::shared_ptr<const void> held)
    {
        pending_.fetch_add(1, std::memory_order_relaxed);
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(held));
        }
        wake_.notify_all();
    }

    void waitUntilEmpty()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return empty(); });
    }

    // Reads a counter instead of taking the lock: the window thread asks between looks at its messages, and should
    // the freeing thread be held up while it holds the lock, the window would wait with it.
    bool empty() const { return pending_.load(std::memory_order_acquire) == 0; }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return; // stopping, and everything freed
            std::shared_ptr<const void> next = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            next.reset();
            const bool last = pending_.fetch_sub(1, std::memory_order_release) == 1;
            lock.lock(); // a waiter tests the counter under the lock: told only once it waits
            if (last)
                done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<const void>> queue_;
    bool stopping_ = false;
    std::atomic<std::size_t> pending_{0}; // handed over and not yet freed: queued, or being freed
    std::thread thread_;                  // last: it starts once everything above is in place
};

ReleaseThread& releaseThread()
{
    static ReleaseThread thread;
    return thread;
}

} // namespace

void release(std::shared_ptr<const void> held)
{
    if (held)
        releaseThread().add(std::move(held));
}

void waitUntilReleased()
{
    releaseThread().waitUntilEmpty();
}

bool released()
{
    return releaseThread().empty();
}

} // namespace korvel::BackgroundRelease
