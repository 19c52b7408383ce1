// Streams on their own: what a snapshot holds after pushes, overwrites and clears, what
// bad input gets, and producers pushing while snapshots are taken.
#include "stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace liveplot;

namespace {

using Values = std::vector<double>;

// Holds one snapshot's samples together with the StreamCopy returned with them, whose first, count
// and pushed describe what was copied.
struct Snapshot {
    Values x, y;
    StreamCopy copy;
};

Snapshot take(const Stream& s) {
    Snapshot shot;
    // snapshot() fills both vectors and returns the description of the copy.
    shot.copy = s.snapshot(shot.x, shot.y);
    return shot;
}

// Each case pushes into a stream of capacity 3 and names the snapshot it must give.
struct Case {
    const char* name;
    void (*fill)(Stream&);
    Values x, y;
    // Total samples pushed over the stream's life; a clear does not reset it.
    std::uint64_t pushed;
};

// Each case also checks first + count == pushed; for example, after 5 pushes into capacity 3,
// first is 2 and count is 3.
const Case cases[] = {
    {"nothing", [](Stream&) {}, {}, {}, 0},
    {"fewer than the capacity", [](Stream& s) { s.push(1, 10); s.push(2, 20); }, {1, 2}, {10, 20}, 2},
    {"the oldest overwritten",
     [](Stream& s) {
         // Five pushes into three places, so samples 1 and 2 are overwritten.
         for (int i = 1; i <= 5; ++i) s.push(i, 10 * i);
     },
     {3, 4, 5}, {30, 40, 50}, 5},
    {"a block longer than the ring keeps its end",
     [](Stream& s) { s.push(Values{1, 2, 3, 4, 5}, Values{10, 20, 30, 40, 50}); }, {3, 4, 5}, {30, 40, 50}, 5},
    {"blocks and single samples in push order",
     [](Stream& s) {
         // Four samples arrive in three calls, and the newest three, 2, 3 and 4, remain.
         s.push(Values{1, 2}, Values{10, 20});
         s.push(3, 30);
         s.push(Values{4}, Values{40});
     },
     {2, 3, 4}, {20, 30, 40}, 4},
    {"clear forgets what came before",
     [](Stream& s) {
         s.push(1, 10);
         s.push(2, 20);
         // The clear drops 1 and 2, yet pushed() still reaches 3, so the copy's first is 2 for the
         // single sample held.
         s.clear();
         s.push(3, 30);
     },
     {3}, {30}, 3},
    {"an empty block pushes nothing", [](Stream& s) { s.push(Values{}, Values{}); }, {}, {}, 0},
};

TEST(Stream, SnapshotsHoldTheNewestSamplesInPushOrder) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s(3);
        c.fill(s);
        const Snapshot shot = take(s);
        EXPECT_EQ(shot.x, c.x);
        EXPECT_EQ(shot.y, c.y);
        EXPECT_EQ(s.pushed(), c.pushed);
        EXPECT_EQ(s.size(), c.x.size());
        EXPECT_EQ(s.capacity(), 3u);
        EXPECT_EQ(shot.copy.count, c.x.size());
        EXPECT_EQ(shot.copy.first + shot.copy.count, c.pushed);
    }
}

TEST(Stream, NonFiniteSamplesAreKeptAsGiven) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    Stream s(4);
    s.push(nan, 1);
    s.push(2, inf);
    const Snapshot shot = take(s);
    ASSERT_EQ(shot.x.size(), 2u);
    EXPECT_TRUE(std::isnan(shot.x[0]));
    EXPECT_EQ(shot.y[1], inf);
}

TEST(Stream, BadInputThrowsAndPushesNothing) {
    // A capacity of zero is rejected, and capacities too large to allocate give length_error.
    EXPECT_THROW(Stream(0), std::invalid_argument);
    EXPECT_THROW(Stream(std::numeric_limits<std::size_t>::max()), std::length_error);
    EXPECT_THROW(Stream(std::size_t{1} << 50), std::length_error);

    Stream s(8);
    s.push(1, 1);
    // Blocks of unequal length throw, and the stream keeps only the earlier single sample.
    EXPECT_THROW(s.push(Values{1, 2, 3}, Values{1, 2}), std::invalid_argument);
    EXPECT_THROW(s.push(Values{}, Values{1}), std::invalid_argument);
    EXPECT_EQ(s.pushed(), 1u);
    EXPECT_EQ(take(s).x, Values{1});
}

// --- producers and snapshots at once -----------------------------------------

// Sample k of producer p: x tells both, y is tied to x so that a torn pair shows.
constexpr double producer_base = 1e9;
// Producer p's sample k has x = p * 1e9 + k; for example, producer 2, sample 7 gives x =
// 2000000007 and y = -4000000015.
double x_of(int producer, std::uint64_t k) { return producer * producer_base + static_cast<double>(k); }
double y_of(double x) { return -2 * x - 1; }
// Division recovers the producer and subtraction recovers the sample index, which stays exact
// while k is below 1e9.
int producer_of(double x) { return static_cast<int>(x / producer_base); }
std::uint64_t index_of_sample(double x) { return static_cast<std::uint64_t>(x - producer_of(x) * producer_base); }

void produce(Stream& s, int producer, std::uint64_t n, bool blocks) {
    Values xs, ys;
    for (std::uint64_t k = 0; k < n; ++k) {
        const double x = x_of(producer, k);
        if (!blocks) {
            s.push(x, y_of(x));
            continue;
        }
        xs.push_back(x);
        ys.push_back(y_of(x));
        // A block goes out every 7 samples, and the remainder goes out with the last sample, so n
        // need not be a multiple of 7.
        if (xs.size() == 7 || k + 1 == n) {
            s.push(xs, ys);
            xs.clear();
            ys.clear();
        }
    }
}

// Within a snapshot: no torn pair, and each producer's samples in the order it pushed
// them, one after the other (its pushes reserve places in its own order).
void expect_whole_and_ordered(const Snapshot& shot, int producers) {
    // -1 marks a producer not yet seen in this snapshot.
    std::vector<std::int64_t> last(static_cast<std::size_t>(producers), -1);
    for (std::size_t i = 0; i < shot.x.size(); ++i) {
        ASSERT_EQ(shot.y[i], y_of(shot.x[i])) << "torn pair at " << i;
        const int p = producer_of(shot.x[i]);
        ASSERT_TRUE(p >= 0 && p < producers);
        const auto k = static_cast<std::int64_t>(index_of_sample(shot.x[i]));
        auto& previous = last[static_cast<std::size_t>(p)];
        // With one producer the samples must be consecutive; with several, only increasing order
        // is checked for each producer.
        if (producers == 1 && previous >= 0) { ASSERT_EQ(k, previous + 1) << "a gap inside one snapshot"; }
        ASSERT_GT(k, previous) << "out of order";
        previous = k;
    }
}

TEST(StreamProducers, OneProducerLosesOnlyWhatTheCapacityOverwrote) {
    for (const bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "blocks" : "single samples");
        constexpr std::uint64_t n = 400000;
        constexpr std::size_t capacity = 1000;
        Stream s(capacity);
        std::atomic<bool> finished{false};
        std::thread producer([&] {
            produce(s, 0, n, blocks);
            finished = true;
        });
        std::uint64_t seen = 0, lost = 0, next = 0;  // next: the first sample no snapshot has shown yet
        bool done = false;
        while (!done) {
            // finished is read before the snapshot, so the loop takes one more snapshot after the
            // producer's last push.
            done = finished;  // one more snapshot after the last push
            const Snapshot shot = take(s);
            // Read after the snapshot, so it bounds what that snapshot can contain.
            const std::uint64_t after = s.pushed();
            expect_whole_and_ordered(shot, 1);
            if (shot.x.empty()) continue;
            const std::uint64_t first = index_of_sample(shot.x.front()), end = first + shot.x.size();
            // There is one producer starting at 0 and no clear, so the sample index equals the
            // copy's first.
            ASSERT_EQ(first, shot.copy.first);
            // No sample is held that is older than capacity places before the pushed count the
            // snapshot saw.
            ASSERT_GE(first + capacity, shot.copy.pushed) << "older samples than the ring holds";
            ASSERT_LE(end, after);
            if (first > next) {
                // Missed samples must have been overwritten before this snapshot ended.
                ASSERT_LE(first + capacity, after) << "samples lost that were never overwritten";
                lost += first - next;
            }
            if (end > next) {
                // Only samples past next are counted, so overlapping snapshots are not counted
                // twice: with next at 100, a snapshot of 90..150 adds 50 and moves next to 150.
                seen += end - std::max(first, next);
                next = end;
            }
        }
        producer.join();
        EXPECT_EQ(next, n);
        // Every sample is either seen or counted as lost.
        EXPECT_EQ(seen + lost, n);
        const Snapshot last = take(s);
        ASSERT_EQ(last.x.size(), capacity);
        // The ring ends full with the last 1000 samples, 399000..399999.
        EXPECT_EQ(index_of_sample(last.x.front()), n - capacity);
    }
}

TEST(StreamProducers, FourProducersLoseNoSampleAndTearNoPair) {
    constexpr int producers = 4;
    constexpr std::uint64_t n = 100000;
    constexpr std::size_t capacity = 5000;
    Stream s(capacity);
    std::vector<std::thread> threads;
    // Odd producers push blocks of 7 and even ones push single samples.
    for (int p = 0; p < producers; ++p) threads.emplace_back([&s, p] { produce(s, p, n, p % 2 == 1); });
    while (s.pushed() < producers * n) expect_whole_and_ordered(take(s), producers);
    for (std::thread& t : threads) t.join();

    EXPECT_EQ(s.pushed(), producers * n);
    const Snapshot last = take(s);
    // 400000 pushes into 5000 places, so the ring ends full.
    ASSERT_EQ(last.x.size(), capacity);  // held + overwritten = pushed
    expect_whole_and_ordered(last, producers);
    // The ring holds the newest places: each producer's share is the end of its sequence.
    std::vector<std::uint64_t> count(producers, 0), first(producers, n);
    for (const double x : last.x) {
        ++count[static_cast<std::size_t>(producer_of(x))];
        first[static_cast<std::size_t>(producer_of(x))] = std::min(first[producer_of(x)], index_of_sample(x));
    }
    for (int p = 0; p < producers; ++p)
        if (count[p] > 0) { EXPECT_EQ(first[p] + count[p], n) << "producer " << p; }
}

TEST(StreamProducers, ClearWhilePushingKeepsPairsWhole) {
    Stream s(64);
    std::thread producer([&] { produce(s, 0, 100000, false); });
    for (int i = 0; i < 200; ++i) {
        s.clear();
        // A snapshot taken right after a clear, while pushing continues, still holds whole pairs
        // in order.
        expect_whole_and_ordered(take(s), 1);
    }
    producer.join();
    // pushed() counts all 100000 samples although the ring was cleared 200 times.
    EXPECT_EQ(s.pushed(), 100000u);
}

}  // namespace
