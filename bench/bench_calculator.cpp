// The simulator's speed: a loop of stack and arithmetic keys, a loop of
// transcendental functions, and loading a full image and starting a run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CalculatorLoops.h"
#include "calculator/Machine.h"
#include "loading/ProgramLoad.h"

namespace {

using namespace hp9100::calc;
using bench::Assembled;
using bench::Loop;
using bench::LoopMachine;

constexpr int kContCode = hp9100::CodeOf(hp9100::Key::Cont);
constexpr int kEndCode = hp9100::CodeOf(hp9100::Key::End);

// Runs `steps` steps of the loop the machine holds, from the counter on,
// and counts `keysPerStep` of each step as the keys the benchmark measures.
void RunLoop(benchmark::State& state, Machine& machine, std::uint64_t steps, double keysPerStep,
             const char* counter) {
    std::uint64_t total = 0;
    for (auto _ : state) {
        machine.Press(kContCode);
        const std::uint64_t before = machine.stepsExecuted();
        const Outcome outcome = machine.Run(steps);
        if (outcome.halt != Halt::StepLimit) {
            state.SkipWithError("the loop stopped before its steps were done");
            return;
        }
        total += machine.stepsExecuted() - before;
    }
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(total) * keysPerStep, benchmark::Counter::kIsRate);
}

// Every step counts: twelve a round.
void BM_StackArithmeticLoop(benchmark::State& state) {
    Machine machine = LoopMachine(Loop::StackArithmetic);
    RunLoop(state, machine, 120'000, 1.0, "steps/s");
}
BENCHMARK(BM_StackArithmeticLoop)->Unit(benchmark::kMillisecond);

// Six functions a round of nine steps.
void BM_TranscendentalLoop(benchmark::State& state) {
    Machine machine = LoopMachine(Loop::Transcendental);
    RunLoop(state, machine, 9'000, 6.0 / 9.0, "functions/s");
}
BENCHMARK(BM_TranscendentalLoop)->Unit(benchmark::kMillisecond);

// A full image of 392 steps into a fresh machine, END and CONT, and the first step.
void BM_LoadAndStart(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 98; ++i) lines.push_back(std::to_string(1000 + i));
    const hp9100::AssemblyResult program = Assembled(lines);
    for (auto _ : state) {
        Machine machine;
        LoadAssembly(machine, program.codeList);
        machine.Press(kEndCode);
        machine.Press(kContCode);
        benchmark::DoNotOptimize(machine.Run(1));
    }
}
BENCHMARK(BM_LoadAndStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
