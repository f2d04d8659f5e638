#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace roadkiosk {

// A few threads for picture decodes, which nothing ever waits for: TurboJPEG cannot stop a decode
// once it has begun, so an owner that goes away leaves a busy thread to finish its task on its own,
// or to end with the process.
class DecodeThreads {
public:
    // Given to each task, to hand its result over while the owner is still there.
    class Handover {
    public:
        // Runs `hand` and gives true, unless the threads are closed; the owner is not closed while
        // `hand` runs.
        bool operator()(const std::function<void()>& hand) const;

    private:
        friend class DecodeThreads;
        struct Shared;
        explicit Handover(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
        std::shared_ptr<Shared> shared_;
    };
    using Task = std::function<void(const Handover&)>;

    explicit DecodeThreads(int threads);
    // Closes, and waits for nothing.
    ~DecodeThreads();
    DecodeThreads(const DecodeThreads&) = delete;
    DecodeThreads& operator=(const DecodeThreads&) = delete;

    // Runs the task on one of the threads, in the order posted.
    void post(Task task);
    // Drops every task that has not started, hands nothing over from now on, and lets the threads go.
    void close();

private:
    static void serve(std::shared_ptr<Handover::Shared> shared);

    std::shared_ptr<Handover::Shared> shared_;
    int threadLimit_;
    std::vector<std::thread> threads_;
};

} // namespace roadkiosk
