// Loading a media section of a record file: 3,277 and 32,767 entries (the most a section can
// count), each with its own id, so the load grows with the number of entries.
#include <benchmark/benchmark.h>

#include <string>

#include "record/game/media_stores.h"

namespace qz {
namespace {

std::string AudioSection(int entries) {
  TMediaStore<TAudioEntry> store;
  for (int i = 0; i < entries; ++i) store.Set(std::to_string(i), TAudioEntry{".ogg", "OggS" + std::to_string(i)});
  store.NextId = static_cast<std::int16_t>(entries);
  ByteWriter out;
  SaveAudioDataToStream(store, out);
  return out.Bytes();
}

void BM_LoadAudioSection(benchmark::State& state) {
  const std::string section = AudioSection(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TMediaStore<TAudioEntry> store;
    ByteReader in(section);
    LoadAudioDataFromStream(store, in);
    benchmark::DoNotOptimize(store.Entries().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAudioSection)->Arg(3277)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
