/*
 * Places each block's generator streams on the seed's cycle by jumping ahead, counts the draws
 * between two generators, and spreads blocks over threads that each take the next index from one
 * shared counter, rethrowing the first exception once all threads have joined.
 */
#include "odds/blocks.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace borvantia {

Random blockStream(uint64_t seed, uint64_t block, int stream)
{
    Random r(seed);
    // Stream s of block b starts s x 2^62 + b x 2^40 draws on; for example, stream 1, block 3
    // starts 2^62 + 3 x 2^40 draws ahead.
    r.jump(static_cast<uint64_t>(stream) * kStreamSpan + block * kBlockDraws);
    return r;
}

uint64_t drawsBetween(const Random &from, const Random &to)
{
    // The step is odd, so it has an inverse modulo 2^64 (Newton's iteration
    // doubles the correct low bits at each step: 5 steps from 3 to 96).
    uint64_t inverse = Random::kStep;
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - Random::kStep * inverse;
    // The states differ by the draws times the step, modulo 2^64, and the inverse undoes that
    // product.
    return (to.state() - from.state()) * inverse;
}

int threadsFor(int threads)
{
    if (threads > 0)
        return threads;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int playBlocks(uint64_t blocks, const RunControl &control, const std::function<void(uint64_t, int)> &work)
{
    // No more threads than blocks, and at least one even for zero blocks.
    const int threads = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(threadsFor(control.threads)),
                                                            std::max<uint64_t>(blocks, 1)));
    std::atomic<uint64_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto play = [&](int thread) {
        try {
            // Stop is checked before each block is taken, so a block already begun still finishes.
            for (uint64_t b; !control.stopped() && (b = next.fetch_add(1, std::memory_order_relaxed)) < blocks;)
                work(b, thread);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            next.store(blocks, std::memory_order_relaxed);  // the others take no more
        }
    };
    std::vector<std::thread> others;
    others.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t)
        others.emplace_back(play, t);
    play(0);
    for (std::thread &t : others)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    return threads;
}

}  // namespace borvantia
