// The current node's audio, emotion, AI-step and AI-analysis data in the record's stores.
#include "platform/error.h"
#include "platform/file_io.h"
#include "record/game/alias_qipu.h"
#include "record/record_error.h"

namespace qz {
namespace {

// The node's id of a kind, given a new one from the store when it has none.
template <typename Value>
const std::string& EnsureId(std::string& id, TMediaStore<Value>& store) {
  // An id the node already has is reused, so adding data a second time stores it under the same
  // key and takes no second id.
  if (id.empty()) id = store.NewId();
  return id;
}

// Removes the entry of the node's id and clears the id; nothing for a node without one.
template <typename Value>
bool DeleteEntry(std::string& id, TMediaStore<Value>& store) {
  if (id.empty()) return false;
  // The store entry goes first, because the id is its key and is lost once cleared. The result
  // tells the caller whether the node had an id at all.
  store.Erase(id);
  id.clear();
  return true;
}

// Looks up the entry through a pointer to the node's id field, so one function serves the audio,
// emotion, AI-step and AIAN getters. No node or an empty id gives null without asking the store.
template <typename Value>
const Value* EntryOf(const TStepNode* node, std::string TStepNode::*id, const TMediaStore<Value>& store) {
  return node && !(node->*id).empty() ? store.Find(node->*id) : nullptr;
}

template <typename Save, typename Store>
void AppendSection(std::string& out, const Store& store, Save save) {
  // The section is built in a writer of its own and then appended, so whatever the caller already
  // has in out stays in front of it.
  ByteWriter writer;
  save(store, writer);
  out += writer.Bytes();
}

}  // namespace

// Empty audio data leaves the node as it was: no id is taken, and an earlier entry and its length
// stay.
void TAliasQipu::AddAudioStraemToCurrentStep(std::string_view ASrcStream, std::string_view AType,
                                             std::string_view ADurationStr) {
  if (!CurrentStep_ || ASrcStream.empty()) return;
  const std::string& id = EnsureId(CurrentStep_->AudioStr, media_.Audio);
  // The length is kept on the node and not in the store entry, which is why
  // DelAudioFromCurrentStep has to clear it separately.
  CurrentStep_->AudioLen = ADurationStr;
  media_.Audio.Set(id, TAudioEntry{LowerAudioExt(AType), std::string(ASrcStream)});
}

// There is no emptiness check here as there is for audio: with a current node, whatever value is
// passed gets stored.
void TAliasQipu::AddEmotionStreamToCurrentStep(const TSqureInt& ASqureInt) {
  if (CurrentStep_) media_.Emotion.Set(EnsureId(CurrentStep_->EmotionStr, media_.Emotion), ASqureInt);
}

void TAliasQipu::AddAIStepStreamToCurrentStep(std::string_view ASrcStream) {
  if (CurrentStep_ && !ASrcStream.empty())
    media_.AIStep.Set(EnsureId(CurrentStep_->AIStepStr, media_.AIStep), std::string(ASrcStream));
}

void TAliasQipu::AddAIANStreamToCurrentStep(const SingleSqure& ASingleSqure) {
  if (CurrentStep_) media_.AIAN.Set(EnsureId(CurrentStep_->AIANStr, media_.AIAN), ASingleSqure);
}

// The pointer leads into the store's own entry, so it must not be used after that entry is
// deleted. Without audio the extension is "nil" and the pointer is null.
std::pair<std::string, const std::string*> TAliasQipu::GetCurrentAudioStream() const {
  const TAudioEntry* entry = EntryOf(CurrentStep_, &TStepNode::AudioStr, media_.Audio);
  if (!entry) return {"nil", nullptr};
  return {entry->Ext, &entry->Data};
}

// A default value stands for "no entry", so a caller cannot tell it from a stored default value.
TSqureInt TAliasQipu::GetCurrentEmotion() const {
  const TSqureInt* entry = EntryOf(CurrentStep_, &TStepNode::EmotionStr, media_.Emotion);
  return entry ? *entry : TSqureInt();
}

const std::string* TAliasQipu::GetCurrentAIStepStream() const {
  return EntryOf(CurrentStep_, &TStepNode::AIStepStr, media_.AIStep);
}

SingleSqure TAliasQipu::GetCurrentAIAN() const {
  const SingleSqure* entry = EntryOf(CurrentStep_, &TStepNode::AIANStr, media_.AIAN);
  return entry ? *entry : SingleSqure();
}

void TAliasQipu::DelAudioFromCurrentStep() {
  if (CurrentStep_ && DeleteEntry(CurrentStep_->AudioStr, media_.Audio)) CurrentStep_->AudioLen.clear();
}

void TAliasQipu::DelEmotionFromCurrentStep() {
  if (CurrentStep_) DeleteEntry(CurrentStep_->EmotionStr, media_.Emotion);
}

void TAliasQipu::DelAIStepFromCurrentStep() {
  if (CurrentStep_) DeleteEntry(CurrentStep_->AIStepStr, media_.AIStep);
}

void TAliasQipu::DelAIANFromCurrentStep() {
  if (CurrentStep_) DeleteEntry(CurrentStep_->AIANStr, media_.AIAN);
}

// The extension comes from the entry and is joined to AFileName with nothing put between them. An
// id without an entry writes no file and raises no error; a failed write reaches the caller as
// RecordError.
void TAliasQipu::OutputAudioToFile(const std::string& AFileName, std::string_view AId) const {
  const TAudioEntry* entry = media_.Audio.Find(AId);
  if (!entry) return;
  try {
    ReplaceFile(AFileName + entry->Ext, entry->Data);
  } catch (const PlatformError& error) {
    throw RecordError(error.what());
  }
}

void TAliasQipu::OutPutCurrentAudioToFile(const std::string& AFileName) const {
  if (CurrentStep_ && !CurrentStep_->AudioStr.empty()) OutputAudioToFile(AFileName, CurrentStep_->AudioStr);
}

void TAliasQipu::SaveAudioDataToStream(std::string& ADesStream) const {
  // The qz:: prefix selects the free function. Without it the name would find this member itself.
  AppendSection(ADesStream, media_.Audio, &qz::SaveAudioDataToStream);
}

void TAliasQipu::SaveEmotionDataToStream(std::string& ADesStream) const {
  AppendSection(ADesStream, media_.Emotion, &qz::SaveEmotionDataToStream);
}

void TAliasQipu::SaveAIStepDataToStream(std::string& ADesStream) const {
  AppendSection(ADesStream, media_.AIStep, &qz::SaveAIStepDataToStream);
}

void TAliasQipu::SaveAIANDataToStream(std::string& ADesStream) const {
  AppendSection(ADesStream, media_.AIAN, &qz::SaveAIANDataToStream);
}

}  // namespace qz
