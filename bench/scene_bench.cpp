// SPDX-License-Identifier: MIT
// The scene loader: loading a file of many templates, each with a component and a copy of another
// template inside it, each used by an instance in the scene, costs what the file holds. "ratio" =
// 20,000 templates / 5,000 (4 when linear), measured in turn in one run.
#include "bench/bench_support.h"
#include "engine/core/scenes_dir.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace o17 {
namespace {

namespace fs = std::filesystem;

/// Writes `Templates<count>.yaml` into `dir`: `count` templates, each with a light and an instance
/// of the template Leaf inside, and one instance of each in the scene.
void writeTemplateScene(const fs::path& dir, int count) {
    std::ofstream out(dir / ("Templates" + std::to_string(count) + ".yaml"));
    out << "objects:\n  - name: Holder\n    children:\n";
    for (int i = 0; i < count; ++i) out << "      - {name: I" << i << ", instance: T" << i << "}\n";
    out << "templates:\n  - name: Leaf\n    components: [{type: Light, intensity: 0.5}]\n";
    for (int i = 0; i < count; ++i)
        out << "  - name: T" << i << "\n    components: [{type: Light, intensity: 1}]\n"
            << "    children: [{name: L, instance: Leaf}]\n";
}

/// Seconds the load of `scene` takes; -1 when it fails.
double loadTime(const std::string& scene) {
    World::get().reset();
    auto start = bench::Clock::now();
    std::string error;
    if (!World::get().loadSceneNow(scene, error)) return -1;
    return bench::secondsSince(start);
}

void BM_Load20000TemplatesOver5000(benchmark::State& state) {
    bench::setUpEngine();
    const std::string savedDir = scenesDir();
    std::string pattern = (fs::temp_directory_path() / "o17-scene-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
    const fs::path dir = pattern;
    writeTemplateScene(dir, 5000);
    writeTemplateScene(dir, 20000);
    setScenesDir(dir.string());
    double few = 0, many = 0;
    for (auto _ : state) {
        double a = loadTime("Templates5000"), b = loadTime("Templates20000");
        if (a < 0 || b < 0) {
            state.SkipWithError("the scene did not load");
            break;
        }
        few += a;
        many += b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_5000_ms"] = few / n * 1e3;
    state.counters["load_20000_ms"] = many / n * 1e3;
    state.counters["ratio"] = many / few;
    World::get().reset();
    setScenesDir(savedDir);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_Load20000TemplatesOver5000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace o17
