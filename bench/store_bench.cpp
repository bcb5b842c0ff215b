// SPDX-License-Identifier: MIT
// The settings store: what one commit per frame saves over a commit per write, and what a frame
// that writes one value costs over a frame that writes none.
#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/store.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace o17 {
namespace {

using Clock = std::chrono::steady_clock;

// A store file in a fresh temporary folder for the length of one benchmark.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "o17-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        openStore((dir_ / "settings.db").string());
    }
    ~BenchStore() {
        openMemoryStore();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

constexpr int kWritesPerFrame = 1000;

void writeBatchOneCommit(int round) {
    for (int i = 0; i < kWritesPerFrame; ++i) Store::setInt("key" + std::to_string(i), round + i);
    commitStoreFrame();
}

void writeBatchCommitEach(int round) {
    for (int i = 0; i < kWritesPerFrame; ++i) {
        Store::setInt("key" + std::to_string(i), round + i);
        commitStoreFrame();
    }
}

double secondsOf(void (*work)(int), int round) {
    Clock::time_point start = Clock::now();
    work(round);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ThousandWritesInOneFrameCommit(benchmark::State& state) {
    BenchStore store;
    int round = 0;
    for (auto _ : state) writeBatchOneCommit(++round);
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_ThousandWritesInOneFrameCommit)->Unit(benchmark::kMillisecond);

void BM_ThousandWritesEachInItsOwnCommit(benchmark::State& state) {
    BenchStore store;
    int round = 0;
    for (auto _ : state) writeBatchCommitEach(++round);
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_ThousandWritesEachInItsOwnCommit)->Unit(benchmark::kMillisecond);

// Both ways in turn in the same run; "ratio" = time with a commit per write / time with one commit.
void BM_CommitPerWriteOverOneCommitRatio(benchmark::State& state) {
    BenchStore store;
    double oneCommit = 0, commitEach = 0;
    int round = 0;
    for (auto _ : state) {
        oneCommit += secondsOf(writeBatchOneCommit, ++round);
        commitEach += secondsOf(writeBatchCommitEach, ++round);
    }
    state.counters["ratio"] = commitEach / oneCommit;
}
BENCHMARK(BM_CommitPerWriteOverOneCommitRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

double percentile99(std::vector<double>& samples) {
    size_t at = std::min(samples.size() - 1, samples.size() * 99 / 100);
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(at), samples.end());
    return samples[at];
}

// Empty engine frames in turn, with and without one store write; their 99th percentiles and ratio.
void BM_FrameWithOneStoreWriteP99(benchmark::State& state) {
    BenchStore store;
    std::vector<double> idle, writing;
    int value = 0;
    auto timeFrame = [](bool write, int v) {
        Clock::time_point start = Clock::now();
        if (write) Store::setInt("score", v);
        World::get().frame(0.016f);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        idle.push_back(timeFrame(false, value));
        writing.push_back(timeFrame(true, ++value));
    }
    double idleP99 = percentile99(idle), writingP99 = percentile99(writing);
    state.counters["idle_p99_us"] = idleP99;
    state.counters["write_p99_us"] = writingP99;
    state.counters["p99_ratio"] = writingP99 / idleP99;
}
BENCHMARK(BM_FrameWithOneStoreWriteP99)->Iterations(20000);

}  // namespace
}  // namespace o17
