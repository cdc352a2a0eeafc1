// The interpreter's command dispatch against a plain switch loop over the same decoded lines. In
// a Release build without sanitizers:
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target script_bench
//   build/release/bin/script_bench --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
//
// One benchmark iteration is one frame of the map interpreter: its whole budget of 10000
// commands, spent in an endless loop of variable operations, a conditional branch with an else
// block and a jump to a label. Goal: the interpreter at most 3 times the plain loop.

#include "bench/BenchSupport.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/script/ScriptOperands.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using benchsupport::fastest;

constexpr int32_t kVariables = 16;

TLcfEventScriptLine line(int32_t code, int32_t indent, std::initializer_list<int32_t> params)
{
    TLcfEventScriptLine l;
    l.Code = code;
    l.Indent = indent;
    l.Parameters = params;
    return l;
}

// loop
//   var1 += 1
//   var3 = var1; var3 %= 7
//   if var3 == 0
//     var2 += 1
//   else
//     var4 += var3
//   end
//   jump to label 5
//   var5 += 1000        (jumped over)
//   label 5
// loop end
TLcfEventScriptList benchScript()
{
    TLcfEventScriptList script;
    for (const TLcfEventScriptLine& l : {
             line(12210, 0, {}),
             line(10220, 1, {0, 1, 0, 1, 0, 1}),
             line(10220, 1, {0, 3, 0, 0, 1, 1}),
             line(10220, 1, {0, 3, 0, 5, 0, 7}),
             line(12010, 1, {1, 3, 0, 0, 0}),
             line(10220, 2, {0, 2, 0, 1, 0, 1}),
             line(10, 2, {}),
             line(22010, 1, {}),
             line(10220, 2, {0, 4, 0, 1, 1, 3}),
             line(10, 2, {}),
             line(22011, 1, {}),
             line(12120, 1, {5}),
             line(10220, 1, {0, 5, 0, 1, 0, 1000}),
             line(12110, 1, {5}),
             line(10, 1, {}),
             line(22210, 0, {}),
             line(0, 0, {}),
         }) {
        script.AddLine(l);
    }
    return script;
}

// Variables in a plain array, as the system state keeps them; the four things that hold the map
// interpreter back as plain fields, as the game's services read them off the pool, the window,
// the player character and the system state.
class BenchServices : public TLcfScriptServices {
public:
    bool MapInterpreterUnhindered() const override
    {
        return m_pooled == 0 && !m_windowShown && !m_boarding && m_scene == 0;
    }
    BenchServices() { SetScriptServices(this); }
    ~BenchServices() override { SetScriptServices(nullptr); }
    int32_t Variable(int32_t id) const override
    {
        return id >= 1 && id < kVariables ? m_variables[static_cast<size_t>(id)] : 0;
    }
    void SetVariable(int32_t id, int32_t value) override
    {
        if (id >= 1 && id < kVariables) {
            m_variables[static_cast<size_t>(id)] = value;
        }
    }

private:
    int32_t m_pooled = 0;
    bool m_windowShown = false;
    bool m_boarding = false;
    uint8_t m_scene = 0;
    std::vector<int32_t> m_variables = std::vector<int32_t>(kVariables, 0);
};

void BM_Commands_Norvale(benchmark::State& state)
{
    BenchServices services;
    TLcfgScripter scripter;
    scripter.StartScript(0, benchScript());
    for (auto _ : state) {
        scripter.RunMapFrame();
    }
    benchmark::DoNotOptimize(services.Variable(4));
    state.SetItemsProcessed(state.iterations() * TLcfgBaseScripter::kCommandBudget);
}

// The same lines, the same meaning, one switch: what a loop written for just this script costs.
void BM_Commands_Switch(benchmark::State& state)
{
    const TLcfEventScriptList script = benchScript();
    const std::vector<TLcfEventScriptLine> lines(script.begin(), script.end());
    std::vector<int32_t> vars(kVariables, 0);
    std::vector<uint8_t> branch(8, 0);
    const auto var = [&](int32_t id) -> int32_t& {
        return vars[static_cast<size_t>(std::clamp(id, 0, kVariables - 1))];
    };
    size_t pc = 0;
    for (auto _ : state) {
        for (int budget = 0; budget < TLcfgBaseScripter::kCommandBudget; ++budget) {
            const TLcfEventScriptLine& l = lines[pc++];
            switch (l.Code) {
            case 10220: {
                int32_t& v = var(l.Param(1));
                const int32_t operand = l.Param(4) == 1 ? var(l.Param(5)) : l.Param(5);
                v = ApplyVariableOperation(v, operand, l.Param(3));
                break;
            }
            case 12010: {
                const int32_t other = l.Param(2) == 0 ? l.Param(3) : var(l.Param(3));
                const bool holds = var(l.Param(1)) == other;
                branch[static_cast<size_t>(l.Indent)] = holds ? 255 : 1;
                if (!holds) {
                    while (lines[pc].Indent > l.Indent) {
                        ++pc;
                    }
                }
                break;
            }
            case 22010:
                if (branch[static_cast<size_t>(l.Indent)] == 1) {
                    branch[static_cast<size_t>(l.Indent)] = 255;
                } else {
                    while (lines[pc].Indent > l.Indent) {
                        ++pc;
                    }
                }
                break;
            case 12120:
                for (size_t i = 0; i < lines.size(); ++i) {
                    if (lines[i].Code == 12110 && lines[i].Param(0) == l.Param(0)) {
                        pc = i + 1;
                        break;
                    }
                }
                break;
            case 22210:
                for (size_t i = pc - 1; i-- > 0;) {
                    if (lines[i].Code == 12210 && lines[i].Indent == l.Indent) {
                        pc = i + 1;
                        break;
                    }
                }
                break;
            default:
                break;
            }
        }
    }
    benchmark::DoNotOptimize(vars[4]);
    state.SetItemsProcessed(state.iterations() * TLcfgBaseScripter::kCommandBudget);
}

BENCHMARK(BM_Commands_Norvale)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Commands_Switch)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
