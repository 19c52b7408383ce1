// liveplot streams: a bounded series of (x, y) samples that any number of threads
// fill while a window draws it.
//
// Producers push without ever waiting for a redraw: a push reserves its place in a
// ring with one atomic add and publishes the pair under a per-slot sequence number, so
// a reader copies a consistent run of whole pairs without taking a lock. When the ring
// is full the oldest samples are overwritten.
//
//     liveplot::Stream signal(100'000);                  // the newest 100 000 samples
//     std::jthread producer([&](std::stop_token stop) {
//         while (!stop.stop_requested()) signal.push(now(), read_sensor());
//     });
//     struct Scope : liveplot::Plotter {
//         liveplot::Stream& s;
//         explicit Scope(liveplot::Stream& s) : s(s) {}
//         void scene() override {
//             plot(s);             // a line drawn from a snapshot of the stream
//             follow_x(10);        // the newest ten units of x
//         }
//     } scope(signal);
//     liveplot::show(scope);       // redraws when the stream has new samples
#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

namespace liveplot {

// ===========================================================================
// The ring behind a stream
// ===========================================================================

// What one copy of a stream took: samples first .. first + count - 1 (numbered from 0
// by push order), copied while `pushed` samples had been pushed.
struct StreamCopy {
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    std::uint64_t pushed = 0;
};

// The shared storage of a stream. A slot's sequence number tells what it holds:
// 2 (i + 1) once sample i is complete in it, 2 (i + 1) - 1 while sample i is written,
// 0 before its first sample. Values are stored with release and read with acquire: a
// reader that sees a value of a later write also sees that write's claim of the slot
// when it reads the sequence number again (on x86 these cost nothing over plain moves).
class StreamRing {
public:
    explicit StreamRing(std::size_t capacity);

    std::size_t capacity() const { return capacity_; }
    std::uint64_t pushed() const { return head_.load(std::memory_order_acquire); }
    std::uint64_t clears() const { return clears_.load(std::memory_order_acquire); }
    std::size_t size() const {
        const std::uint64_t h = pushed();
        return static_cast<std::size_t>(h - oldest(h));
    }

    void push(double x, double y) { write(head_.fetch_add(1, std::memory_order_relaxed), x, y); }
    void push(std::span<const double> xs, std::span<const double> ys);
    void clear();

    // Replaces x and y with the longest run of complete samples, oldest first.
    StreamCopy copy(std::vector<double>& x, std::vector<double>& y) const;
    // Replaces x and y with the newest complete samples back to the first whose x lies
    // more than `width` before the largest finite x among them (that one included, so
    // that a line enters the view from its edge): for an x that grows, the samples a
    // view of that width at the newest end shows.
    StreamCopy copy_newest(std::vector<double>& x, std::vector<double>& y, double width) const;

private:
    struct Slot {
        std::atomic<std::int64_t> sequence{0};
        std::atomic<double> x{0}, y{0};
    };

    static std::int64_t complete(std::uint64_t i) { return 2 * static_cast<std::int64_t>(i) + 2; }

    std::uint64_t oldest(std::uint64_t head) const;
    Slot& slot(std::uint64_t i) const { return slots_[static_cast<std::size_t>(i % capacity_)]; }

    // Writes sample i unless a later lap already took its slot (then it counts as
    // overwritten). Waits only for another producer that is writing the same slot.
    void write(std::uint64_t i, double x, double y) {
        Slot& s = slot(i);
        const std::int64_t done = complete(i);
        std::int64_t seen = s.sequence.load(std::memory_order_relaxed);
        for (int tries = 0;; ++tries) {
            if (seen >= done) return;
            if (seen % 2 == 0 && s.sequence.compare_exchange_weak(seen, done - 1, std::memory_order_acq_rel)) break;
            if (seen % 2 != 0) {
                if (tries > 64) std::this_thread::yield();
                seen = s.sequence.load(std::memory_order_relaxed);
            }
        }
        s.x.store(x, std::memory_order_release);
        s.y.store(y, std::memory_order_release);
        s.sequence.store(done, std::memory_order_release);
    }

    // Whether sample i was read whole from its slot: 0 yes, -1 not written yet, 1 overwritten.
    int read(std::uint64_t i, double& x, double& y) const;

    std::size_t capacity_;
    std::unique_ptr<Slot[]> slots_;
    alignas(64) std::atomic<std::uint64_t> head_{0};     // samples reserved by pushes
    alignas(64) std::atomic<std::uint64_t> cleared_{0};  // samples before this one are cleared
    std::atomic<std::uint64_t> clears_{0};
};

// ===========================================================================
// Stream
// ===========================================================================

class Stream {
public:
    // A stream that keeps the newest `capacity` samples. Throws std::invalid_argument
    // for 0 and std::length_error for more than memory holds.
    explicit Stream(std::size_t capacity) : ring_(std::make_shared<StreamRing>(capacity)) {}
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Appends one sample; from any thread, never waiting for a redraw.
    void push(double x, double y) { ring_->push(x, y); }
    // Appends a block of samples; throws std::invalid_argument, pushing nothing, when the
    // lengths differ.
    void push(std::span<const double> xs, std::span<const double> ys) { ring_->push(xs, ys); }
    // Samples held now (at most the capacity).
    std::size_t size() const { return ring_->size(); }
    std::size_t capacity() const { return ring_->capacity(); }
    // Samples ever pushed, the overwritten and cleared ones too.
    std::uint64_t pushed() const { return ring_->pushed(); }
    // Forgets every sample pushed so far.
    void clear() { ring_->clear(); }
    // A consistent snapshot, oldest first, into x and y (their storage is reused).
    StreamCopy snapshot(std::vector<double>& x, std::vector<double>& y) const { return ring_->copy(x, y); }

    // The ring, shared with the lines that draw it.
    const std::shared_ptr<StreamRing>& ring() const { return ring_; }

private:
    std::shared_ptr<StreamRing> ring_;
};

}  // namespace liveplot
