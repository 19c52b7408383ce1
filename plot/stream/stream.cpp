// The ring behind a stream: construction, block pushes, clearing and the snapshots.
#include "stream.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>

namespace liveplot {

namespace {

// The most samples a ring may hold: as many slots as the machine's memory has room for.
std::size_t most_samples(std::size_t slot_bytes) {
    // Multiplies the physical page count by the page size, clamps the product to the largest
    // size_t and divides by the slot size; for example, 1 048 576 pages of 4096 bytes cap the ring
    // at 4 GiB divided by slot_bytes. When sysconf reports no count, only the size_t limit
    // applies.
    const long pages = sysconf(_SC_PHYS_PAGES), page_bytes = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_bytes <= 0) return std::numeric_limits<std::size_t>::max() / slot_bytes;
    const auto memory = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page_bytes);
    return static_cast<std::size_t>(std::min<unsigned long long>(memory, std::numeric_limits<std::size_t>::max()) /
                                    slot_bytes);
}

// Returned rather than thrown, so that the size check and the failed allocation below raise the
// same message.
std::length_error too_large(std::size_t capacity) {
    return std::length_error("liveplot::Stream: a capacity of " + std::to_string(capacity) +
                             " samples does not fit in this machine's memory");
}

}  // namespace

StreamRing::StreamRing(std::size_t capacity) : capacity_(capacity) {
    if (capacity == 0) throw std::invalid_argument("liveplot::Stream: the capacity must be at least one sample");
    if (capacity > most_samples(sizeof(Slot))) throw too_large(capacity);
    try {
        slots_ = std::make_unique<Slot[]>(capacity);
    } catch (const std::bad_alloc&) {
        throw too_large(capacity);
    }
}

void StreamRing::push(std::span<const double> xs, std::span<const double> ys) {
    if (xs.size() != ys.size())
        throw std::invalid_argument("liveplot::Stream: a block of " + std::to_string(xs.size()) + " x and " +
                                    std::to_string(ys.size()) + " y values");
    const std::size_t n = xs.size();
    if (n == 0) return;
    // One fetch_add reserves n consecutive sample numbers, so concurrent pushers never interleave
    // inside a block. With n = 10 and capacity 4, k starts at 6 and writes only first + 6 .. first
    // + 9.
    const std::uint64_t first = head_.fetch_add(n, std::memory_order_relaxed);
    // Of a block longer than the ring only its end survives: the rest is overwritten at once.
    for (std::size_t k = n > capacity_ ? n - capacity_ : 0; k < n; ++k) write(first + k, xs[k], ys[k]);
}

void StreamRing::clear() {
    const std::uint64_t h = head_.load(std::memory_order_acquire);
    std::uint64_t c = cleared_.load(std::memory_order_relaxed);
    // Moves the clear point forward only: if another clear has already set it at or past h, the
    // loop ends without storing.
    while (c < h && !cleared_.compare_exchange_weak(c, h, std::memory_order_acq_rel)) {
    }
    // Counted even when nothing was cleared, so that lines comparing clears() see a change and
    // redraw.
    clears_.fetch_add(1, std::memory_order_acq_rel);
}

// With head 10, capacity 4 and cleared 3, max(3, 6) = 6 and samples 6 .. 9 remain. The min with
// head keeps a clear that happened after head was read from yielding a negative size.
std::uint64_t StreamRing::oldest(std::uint64_t head) const {
    const std::uint64_t c = cleared_.load(std::memory_order_acquire);
    const std::uint64_t kept = head > capacity_ ? head - capacity_ : 0;
    return std::min(head, std::max(c, kept));
}

int StreamRing::read(std::uint64_t i, double& x, double& y) const {
    const Slot& s = slot(i);
    const std::int64_t done = complete(i);
    const std::int64_t before = s.sequence.load(std::memory_order_acquire);
    if (before < done) return -1;
    if (before > done) return 1;
    x = s.x.load(std::memory_order_acquire);
    y = s.y.load(std::memory_order_acquire);
    // The second look at the sequence catches a writer that claimed the slot while x and y were
    // being loaded.
    return s.sequence.load(std::memory_order_relaxed) == done ? 0 : 1;
}

StreamCopy StreamRing::copy(std::vector<double>& x, std::vector<double>& y) const {
    const std::uint64_t h = pushed();
    StreamCopy made{oldest(h), 0, h};
    x.clear();
    y.clear();
    x.reserve(static_cast<std::size_t>(h - made.first));
    y.reserve(static_cast<std::size_t>(h - made.first));
    double xv = 0, yv = 0;
    for (std::uint64_t i = made.first; i < h; ++i) {
        const int state = read(i, xv, yv);
        if (state < 0) break;  // a sample still being written ends the run
        // Samples before an overwritten one may have been overwritten too, so the run gathered so
        // far is dropped.
        if (state > 0) {       // overwritten while copying: the run starts after it
            x.clear();
            y.clear();
            made.first = i + 1;
            continue;
        }
        x.push_back(xv);
        y.push_back(yv);
    }
    made.count = x.size();
    return made;
}

StreamCopy StreamRing::copy_newest(std::vector<double>& x, std::vector<double>& y, double width) const {
    const std::uint64_t h = pushed();
    const std::uint64_t lo = oldest(h);
    StreamCopy made{h, 0, h};
    x.clear();
    y.clear();
    double newest = -std::numeric_limits<double>::infinity();
    double xv = 0, yv = 0;
    // Walks from the newest sample backwards. With width 10 and x values 25, 22, 18, 14 read in
    // that order, 14 lies below 25 - 10 and ends the walk, being kept itself.
    for (std::uint64_t i = h; i-- > lo;) {
        const int state = read(i, xv, yv);
        if (state > 0) break;  // the producers have lapped the copy: older samples are gone
        if (state < 0) {       // still being written: the run must end below it
            x.clear();
            y.clear();
            newest = -std::numeric_limits<double>::infinity();
            continue;
        }
        x.push_back(xv);
        y.push_back(yv);
        // Starts at h, so an empty copy reports first + count == pushed and counts as complete.
        made.first = i;
        if (std::isfinite(xv)) newest = std::max(newest, xv);
        if (xv < newest - width) break;
    }
    // Restores oldest-first order, as copy returns.
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
    made.count = x.size();
    return made;
}

}  // namespace liveplot
