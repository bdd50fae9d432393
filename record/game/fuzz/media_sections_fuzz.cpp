// libFuzzer target over the media sections of a record file: the bytes are read as sections in
// the order a record file holds them (audio, emotion, AI step, AI analysis), over and over while
// a section is read, then every store is saved. The readers raise nothing on a damaged section,
// so any exception is a finding; saving may answer a store it cannot write with RecordError.
// Run it with ./dev fuzz media_sections.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/binary_io.h"
#include "record/game/media_stores.h"
#include "record/record_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qz::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  qz::TMediaStores stores;
  for (std::size_t before = in.Remaining() + 1; in.Remaining() < before;) {
    before = in.Remaining();
    qz::LoadAudioDataFromStream(stores.Audio, in);
    qz::LoadEmotionDataFromStream(stores.Emotion, in);
    qz::LoadAIStepDataFromStream(stores.AIStep, in);
    qz::LoadAIANDataFromStream(stores.AIAN, in);
  }
  qz::ByteWriter out;
  try {
    qz::SaveAudioDataToStream(stores.Audio, out);
    qz::SaveEmotionDataToStream(stores.Emotion, out);
    qz::SaveAIStepDataToStream(stores.AIStep, out);
    qz::SaveAIANDataToStream(stores.AIAN, out);
  } catch (const qz::RecordError&) {
  }
  (void)stores.Audio.NewId();
  return 0;
}
