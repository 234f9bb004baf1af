#pragma once
// Long runs of the odds model split into blocks that play on every core.
//
// A run's spins are cut into blocks that depend only on how many spins are
// asked for, never on how many threads play them. Each block plays from
// streams of the generator of its own, the seed's stream jumped ahead: the
// draws of every seed lie on one cycle of 2^64 states, and the streams start
// kBlockDraws draws apart, more than any block draws, so no two of them ever
// share a draw. The blocks' figures are whole numbers added up at the end,
// so a run comes to the same figures, digit for digit, on any number of
// threads.

#include <atomic>
#include <cstdint>
#include <functional>

#include "core/random.h"

namespace borvantia {

// The draws set aside for each stream of a block: far more than a block
// ever draws (a simulated block of kBlockSpins spins draws about 5.3 million,
// a replayed part of 10^8 spins a few billion).
constexpr uint64_t kBlockDraws = 1ull << 40;
// A block has up to kBlockStreams streams (the reels and the hunts, or the
// game and the reacting player), each in a quarter of the cycle of its own.
constexpr int kBlockStreams = 4;
constexpr uint64_t kStreamSpan = 1ull << 62;
// How many blocks a run may have: each quarter holds that many blocks' draws.
constexpr uint64_t kMostBlocks = kStreamSpan / kBlockDraws;

// The generator of stream `stream` (0 to kBlockStreams - 1) of block `block`
// (below kMostBlocks) of the run seeded with `seed`: the seed's own stream
// jumped ahead by stream x kStreamSpan + block x kBlockDraws draws.
Random blockStream(uint64_t seed, uint64_t block, int stream);

// How many draws a generator `from` has made, or been jumped by, to stand
// at `to` (both on the same seed's cycle).
uint64_t drawsBetween(const Random &from, const Random &to);

// How a long run is played, and how it can be watched and stopped from
// another thread.
struct RunControl {
    int threads = 0;                         // 0: one per core of the machine
    std::atomic<bool> *stop = nullptr;       // set: the run ends as soon as each thread sees it
    std::atomic<uint64_t> *done = nullptr;   // spins played so far, added as they are played
    // Called with the spins played so far each time some are added to done,
    // from whichever thread played them.
    std::function<void(uint64_t)> progress;
    bool stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
    void played(uint64_t spins) const
    {
        if (done == nullptr)
            return;
        const uint64_t now = done->fetch_add(spins, std::memory_order_relaxed) + spins;
        if (progress)
            progress(now);
    }
};

// The threads a run plays on: `threads`, or one per core for 0.
int threadsFor(int threads);

// Plays work(block, thread) for every block from 0 to blocks - 1, on up to
// control.threads threads (the calling one among them), each taking the next
// block not yet taken; `thread` (0 to threads - 1) says which thread plays
// it. Returns the number of threads used. A block that is not begun once
// control.stop is set is never played; an exception thrown by a block is
// thrown again here, once every thread has ended.
int playBlocks(uint64_t blocks, const RunControl &control, const std::function<void(uint64_t, int)> &work);

}  // namespace borvantia
