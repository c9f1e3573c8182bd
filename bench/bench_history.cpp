// The machine recording its history: steps a second while it records, the
// memory a million recorded steps take, and the time of a step back and of
// trace rows at the far end of a copy (the most steps of replay there are).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>

#include "CalculatorLoops.h"
#include "calculator/Machine.h"
#include "calculator/MachineHistory.h"

namespace {

using namespace hp9100::calc;
using bench::Loop;
using bench::LoopMachine;

constexpr int kContCode = hp9100::CodeOf(hp9100::Key::Cont);

// Runs of 120,000 steps, recorded; the history drops its oldest steps once
// it holds 64 MiB, as it does in the editor.
void BM_RecordingLoop(benchmark::State& state) {
    Machine machine = LoopMachine(Loop::StackArithmetic);
    MachineHistory history;
    std::uint64_t total = 0;
    for (auto _ : state) {
        machine.Press(kContCode);
        const std::uint64_t before = machine.stepsExecuted();
        if (history.Run(machine, 120'000).halt != Halt::StepLimit) {
            state.SkipWithError("the loop stopped before its steps were done");
            return;
        }
        total += machine.stepsExecuted() - before;
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["held"] = static_cast<double>(history.size());
}
BENCHMARK(BM_RecordingLoop)->Unit(benchmark::kMillisecond);

// The same loop without the history, for the ratio.
void BM_PlainLoop(benchmark::State& state) {
    Machine machine = LoopMachine(Loop::StackArithmetic);
    std::uint64_t total = 0;
    for (auto _ : state) {
        machine.Press(kContCode);
        const std::uint64_t before = machine.stepsExecuted();
        machine.Run(120'000);
        total += machine.stepsExecuted() - before;
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A million steps recorded in one run: the heap they take, as the allocator
// counts it, and as the history counts itself.
void BM_MillionStepsMemory(benchmark::State& state) {
    for (auto _ : state) {
        Machine machine = LoopMachine(Loop::StackArithmetic);
        machine.Press(kContCode);
        const std::size_t before = HeapInUse();
        auto history = std::make_unique<MachineHistory>();
        history->Run(machine, 1'000'000);
        const std::size_t after = HeapInUse();
        state.counters["heap MiB"] = static_cast<double>(after - before) / (1 << 20);
        state.counters["counted MiB"] = static_cast<double>(history->bytes()) / (1 << 20);
        state.counters["held"] = static_cast<double>(history->size());
    }
}
BENCHMARK(BM_MillionStepsMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// A history of 100,000 steps of the loop (functions: 20,000), and the step
// at the far end of one of its copies: 1,023 steps after the copy.
struct FarEnd {
    Machine machine;
    MachineHistory history;
    std::uint64_t step = 0;
    explicit FarEnd(bool functions)
        : machine(LoopMachine(functions ? Loop::Transcendental : Loop::StackArithmetic)) {
        machine.Press(kContCode);
        history.Run(machine, functions ? 20'000 : 100'000);
        step = history.end() / kCheckpointSteps * kCheckpointSteps - 1;
    }
};

void BM_StepBackAtFarEnd(benchmark::State& state) {
    FarEnd far(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        far.history.GoToAfter(far.machine, far.step);
        state.ResumeTiming();
        far.history.StepBack(far.machine);
    }
}
BENCHMARK(BM_StepBackAtFarEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One row, and the forty rows a pane shows, from the far end of a copy.
void BM_TraceRowsAtFarEnd(benchmark::State& state) {
    FarEnd far(state.range(0) != 0);
    const auto count = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(far.history.Rows(far.step, count));
}
BENCHMARK(BM_TraceRowsAtFarEnd)
    ->Args({0, 1})
    ->Args({0, 40})
    ->Args({1, 1})
    ->Args({1, 40})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
