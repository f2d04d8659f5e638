/*
 * Runs posted tasks on a limited number of threads that the owner can abandon at any moment. The
 * queue and its flags live in a block shared by the owner, the threads and each Handover, so it
 * outlives the owner. Handing over takes the same lock as closing, so a result arrives entirely
 * before the close or not at all.
 */
#include "stage/DecodeThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace roadkiosk {

struct DecodeThreads::Handover::Shared {
    std::mutex mutex;
    std::condition_variable work;
    std::deque<Task> tasks;
    int idle = 0;
    bool closed = false;
};

bool DecodeThreads::Handover::operator()(const std::function<void()>& hand) const
{
    const std::lock_guard lock(shared_->mutex);
    if (shared_->closed)
        return false;
    // Runs under the lock, so `hand` must not post, close or hand over again: the mutex is not
    // recursive.
    hand();
    return true;
}

DecodeThreads::DecodeThreads(int threads) : shared_(std::make_shared<Handover::Shared>()), threadLimit_(threads) {}

DecodeThreads::~DecodeThreads() { close(); }

void DecodeThreads::post(Task task)
{
    std::unique_lock lock(shared_->mutex);
    if (shared_->closed)
        return;
    shared_->tasks.push_back(std::move(task));
    // With a limit of 2 and both threads busy, the notice wakes nobody; a thread finds the task
    // when it next checks the queue, before it waits.
    if (shared_->idle > 0 || static_cast<int>(threads_.size()) >= threadLimit_) {
        shared_->work.notify_one();
        return;
    }
    lock.unlock();
    // Started when first needed; each keeps the shared state alive for as long as it runs.
    threads_.emplace_back(&DecodeThreads::serve, shared_);
}

void DecodeThreads::serve(std::shared_ptr<Handover::Shared> shared)
{
    std::unique_lock lock(shared->mutex);
    while (true) {
        ++shared->idle;
        shared->work.wait(lock, [&] { return shared->closed || !shared->tasks.empty(); });
        --shared->idle;
        if (shared->closed)
            return;
        Task task = std::move(shared->tasks.front());
        shared->tasks.pop_front();
        lock.unlock();
        task(Handover(shared));
        task = nullptr; // what the task holds goes now, not when the next one comes
        lock.lock();
    }
}

void DecodeThreads::close()
{
    // Declared outside the locked block, so what the dropped tasks hold is destroyed with the
    // mutex free.
    std::deque<Task> dropped;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
        dropped.swap(shared_->tasks);
    }
    shared_->work.notify_all();
    // Destroying a std::thread that is still joinable would terminate the program.
    for (std::thread& thread : threads_)
        thread.detach();
    threads_.clear();
}

} // namespace roadkiosk
