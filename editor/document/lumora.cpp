#include "editor/document/lumora.h"

#include <stdlib.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "boardview/picture_set.h"
#include "editor/archive/safe_extractor.h"
#include "editor/core/editor_context.h"
#include "editor/core/editor_error.h"
#include "editor/document/board_object.h"
#include "editor/document/handout_file.h"
#include "editor/document/page.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace qz::editor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainJson = "main.json";

template <typename Kind>
std::pair<std::string, TMObjectClass> ClassEntry(const char* name) {
  return {name, [](QGraphicsItem* owner, QObject* maker) -> TMObject* { return new Kind(owner, maker); }};
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// A new empty folder beside the working folder (so renaming it into place never copies).
std::string FreshSibling(const std::string& folder, const char* purpose) {
  std::string pattern = folder.substr(0, folder.size() - 1) + "." + purpose + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw EditorError(kNotAHandout);
  return pattern + "/";
}

// EditorError naming the first limit the pages of a "main.json" pass: checked before any page is
// made, so a small file cannot make a document that costs gigabytes.
void CheckCounts(const Json& pages, const HandoutLimits& limits) {
  std::uint64_t count = 0, objects = 0;
  for (const Json& element : pages) {
    if (!element.is_object()) continue;
    if (++count > limits.pages) throw EditorError(LimitMessage(HandoutLimit::Pages, limits.pages));
    const auto contents = element.find("contents");
    if (contents != element.end() && contents->is_array()) objects += contents->size();
    if (objects > limits.objects) throw EditorError(LimitMessage(HandoutLimit::Objects, limits.objects));
  }
}

// A folder's "main.json" as JSON, refused with the limit's message when it is larger than allowed.
Json ReadMainJson(const std::string& file, const HandoutLimits& limits) {
  if (fs::file_size(file) > limits.mainJsonBytes) {
    throw EditorError(LimitMessage(HandoutLimit::MainJsonBytes, limits.mainJsonBytes));
  }
  return DecodeMainJson(ReadWholeFile(file));
}

// Every string value of a JSON tree.
void CollectStrings(const Json& value, std::set<std::string>& out) {
  if (value.is_string()) {
    out.insert(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const Json& child : value) CollectStrings(child, out);
  }
}

}  // namespace

struct TLumora::Loaded {
  QString title, detail;
  std::optional<float> width, height;
  std::vector<TMPage*> pages;
  ~Loaded() {
    for (TMPage* page : pages) delete page;  // pages not adopted
  }
};

TLumora::TLumora(QGraphicsRectItem* background) : background_(background) {
  RegisterMObjectClasses({ClassEntry<TMImageObject>("TMImageObject"), ClassEntry<TMTextObject>("TMTextObject"),
                          ClassEntry<TMBoardObject>("TMBoardObject"), ClassEntry<TMPathObject>("TMPathObject")});
}

TLumora::~TLumora() { ClearAll(); }

void TLumora::ClearBuffer(const std::string& path) {
  folder_ = WithSlash(path);
  // Folders an open or a save killed half-way left beside the working folder.
  const fs::path self = folder_.substr(0, folder_.size() - 1);
  for (const char* purpose : {".open-", ".old-"}) {
    RemoveStaleTemporaries(self.parent_path(), self.filename().string() + purpose);
  }
  std::error_code error;
  fs::remove_all(folder_, error);
  filesRead_.clear();
  fs::create_directories(folder_, error);
  if (!fs::is_directory(folder_)) throw PlatformError("cannot create the working folder " + folder_);
}

void TLumora::UseWorkingFolder() const { EditorContext::Instance().BufferPath = folder_; }

void TLumora::BuildPages(const Json& object, Loaded& loaded) {
  if (!object.is_object()) return;
  loaded.title = QString::fromStdString(ReadText(object, "title"));
  loaded.detail = QString::fromStdString(ReadText(object, "detail"));
  if (object.contains("width")) loaded.width = ReadSingle(object, "width");
  if (object.contains("height")) loaded.height = ReadSingle(object, "height");
  const auto pages = object.find("pages");
  if (pages == object.end() || !pages->is_array()) return;
  CheckCounts(*pages, budget_->limits);
  for (const Json& element : *pages) {
    if (!element.is_object()) continue;
    auto* page = new TMPage(background_, this);
    loaded.pages.push_back(page);
    page->setVisible(false);
    page->LoadLater(element);  // read when first shown or asked for
  }
}

void TLumora::Adopt(Loaded& loaded) {
  Title = loaded.title;
  Detail = loaded.detail;
  if (loaded.width) Width = *loaded.width;
  if (loaded.height) Height = *loaded.height;
  pages_.insert(pages_.end(), loaded.pages.begin(), loaded.pages.end());
  loaded.pages.clear();
}

void TLumora::LoadFromJson(const Json& object) {
  ContextScope scope(folder_);
  Loaded loaded;
  BuildPages(object, loaded);
  Adopt(loaded);
}

bool TLumora::LoadFromFile(const std::string& path) {
  if (!fs::is_regular_file(path)) return false;
  if (folder_.empty()) throw PlatformError("the document has no working folder");
  const std::string fresh = FreshSibling(folder_, "open");
  const auto discard = [&] {
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
  };
  Loaded loaded;
  try {
    // Progress: the bytes unpacked of every entry so far (the last count told for each file name)
    // against the archive's unpacked size, kept as a running sum and told when its percentage
    // changes: an archive of many small entries opens in time growing with their number.
    std::map<std::string, std::uint64_t> done;
    std::uint64_t sum = 0;
    int told = -1;
    const auto progress = [&](const std::string& name, std::uint64_t entryDone, std::uint64_t total) {
      std::uint64_t& stored = done[fs::path(name).filename().string()];
      sum = sum - stored + entryDone;
      stored = entryDone;
      if (total == 0 || !ShowLoading) return;
      const int percent = static_cast<int>(static_cast<double>(sum) * (100.0 / static_cast<double>(total)));
      if (percent == told) return;
      told = percent;
      ShowLoading("加载中" + QString::number(percent) + "%");
    };
    const std::vector<std::string> names = archive::ExtractZip(path, fresh, ArchiveLimits, progress);
    if (std::find(names.begin(), names.end(), kMainJson) == names.end()) throw EditorError(kNotAHandout);
    // A "main.json" that is no JSON object (not JSON at all, empty, an array) is no handout: it
    // must not open as an empty document that a later save would write over a good file.
    const Json document = ReadMainJson(fresh + kMainJson, budget_->limits);
    if (!document.is_object()) throw EditorError(kNotAHandout);
    ContextScope scope(fresh);
    BuildPages(document, loaded);
  } catch (const std::exception& error) {
    discard();
    CallHook(HideLoading);
    // A handout beyond a limit is told so; anything else is no handout.
    const auto* refused = dynamic_cast<const EditorError*>(&error);
    throw EditorError(refused != nullptr ? refused->what() : kNotAHandout);
  }

  // Everything is read: the fresh folder takes the working folder's place.
  // (A folder renamed onto an empty folder replaces it.)
  const std::string old = FreshSibling(folder_, "old");
  const std::string folder = folder_.substr(0, folder_.size() - 1);
  if ((fs::exists(folder) && ::rename(folder.c_str(), old.substr(0, old.size() - 1).c_str()) != 0) ||
      ::rename(fresh.substr(0, fresh.size() - 1).c_str(), folder.c_str()) != 0) {
    discard();
    CallHook(HideLoading);
    throw EditorError(kNotAHandout);
  }
  std::error_code ignored;
  fs::remove_all(old, ignored);
  ClearAll();
  filesRead_.clear();  // the files of the folder before
  Title.clear();
  Detail.clear();
  Adopt(loaded);
  toldLimits_.clear();
  CallHook(HideLoading);
  return true;
}

void TLumora::ReportLimit(const std::string& message) {
  if (toldLimits_.insert(message).second) CallHook(TellLimit, QString::fromStdString(message));
}

void TLumora::NoteFilesRead(const std::string& file, const std::vector<std::string>& read) {
  filesRead_[file] = read;
}

void TLumora::ReportMissingStonePictures() {
  // The pictures stay missing while the program runs: each file looked for is told once, not at
  // every open or presentation.
  static std::set<std::string> told;
  const std::string package = (PicturePackageFolder() / kStonePackageName).string();
  if (!told.insert(package).second) return;
  CallHook(TellLimit, QString::fromStdString("棋子图片“" + package + "”缺失或无法读取，棋盘上的棋子无法显示！"));
}

void TLumora::LoadFromFolder(const std::string& path) {
  if (!fs::is_directory(path)) return;
  const std::string file = WithSlash(path) + kMainJson;
  if (!fs::is_regular_file(file)) throw EditorError(kFileMissing);
  const Json document = ReadMainJson(file, budget_->limits);
  if (!document.is_object()) throw EditorError(kNotAHandout);
  LoadFromJson(document);
}

void TLumora::WriteMainJson(const std::string& folder, const Json& document, Durability durability) const {
  try {
    ReplaceFile(folder + kMainJson, EncodeMainJson(document), durability);
  } catch (const std::exception&) {
    throw EditorError(kSaveFailed);
  }
}

void TLumora::SaveToFolder(const std::string& path) {
  if (!fs::is_directory(path)) return;
  Json document = Json::object();
  SaveToJson(document);
  WriteMainJson(WithSlash(path), document, Durability::Synced);
}

std::set<std::string> TLumora::StillNamedFiles() const {
  std::set<std::string> named;
  for (const TMPage* page : pages_) {
    for (const Json& snapshot : page->Operations()) CollectStrings(snapshot, named);
  }
  std::vector<std::string> held;
  CallHook(HeldFiles, held);
  named.insert(held.begin(), held.end());
  // A text's file named so reads its pictures and style sheets again when it comes back.
  for (const auto& [file, read] : filesRead_) {
    if (named.contains(file)) named.insert(read.begin(), read.end());
  }
  return named;
}

std::vector<std::string> TLumora::ArchiveEntries() {
  std::vector<std::string> entries;
  std::vector<fs::path> direct;
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    if (!entry.is_regular_file()) continue;
    // Lexically: fs::relative resolves both paths on disk, one system call per folder level.
    const fs::path relative = entry.path().lexically_relative(folder_);
    if (relative.has_parent_path()) {
      entries.push_back(relative.generic_string());  // sub-folders go in as they are
    } else {
      direct.push_back(relative);
    }
  }
  std::sort(direct.begin(), direct.end());
  // The files the pages use, listed once: asking every page whether it claims each file of the
  // folder took time growing with the square of the number of objects.
  std::vector<std::string> used;
  for (const TMPage* page : pages_) page->GetResArr(used);
  const std::set<std::string> claimed(used.begin(), used.end());
  const std::set<std::string> named = StillNamedFiles();
  for (const fs::path& file : direct) {
    const std::string name = file.string();
    if (name == kMainJson || claimed.contains(name)) {
      entries.push_back(name);
    } else if (!named.contains(name)) {
      std::error_code ignored;
      fs::remove(folder_ + name, ignored);  // nothing names it any more
    }
  }
  return entries;
}

void TLumora::Save(const std::string& path, const Json& document) {
  if (folder_.empty()) throw EditorError(kSaveFailed);
  // The working folder is scratch: its "main.json" reaches the disk inside the archive, which is
  // flushed before it replaces the handout file.
  WriteMainJson(folder_, document, Durability::Unsynced);
  const std::vector<std::string> entries = ArchiveEntries();
  if (ShowLoading) ShowLoading(kSaving);
  try {
    WriteFolderArchive(folder_, entries, path, [this] { CallHook(ShowHint, QString(kProcessing)); });
  } catch (const std::exception&) {
    CallHook(HideLoading);
    throw EditorError(kSaveFailed);
  }
  CallHook(HideLoading);
}

void TLumora::SaveToFile(const std::string& path) {
  Json document = Json::object();
  SaveToJson(document);
  Save(path, document);
}

void TLumora::SaveThisPageToFile(const std::string& path) {
  Json document = Json::object();
  SaveCurrentPageToJson(document);
  Save(path, document);
}

void TLumora::WriteDocument(Json& object, const std::vector<TMPage*>& pages) const {
  Json array = Json::array();
  for (const TMPage* page : pages) {
    Json json = Json::object();
    page->SaveToJson(json);
    array.push_back(std::move(json));
  }
  object["title"] = Title.toStdString();
  object["detail"] = Detail.toStdString();
  // The design size, not the page area's: objects write design geometry, so a document shown
  // larger or smaller than it was made is saved as it was made.
  object["width"] = FormatSingle(Width != 0 ? Width : static_cast<float>(background_->rect().width()));
  object["height"] = FormatSingle(Height != 0 ? Height : static_cast<float>(background_->rect().height()));
  object["pages"] = std::move(array);
}

void TLumora::SaveToJson(Json& object) const { WriteDocument(object, pages_); }

void TLumora::SaveCurrentPageToJson(Json& object) const {
  if (CurPage != nullptr) WriteDocument(object, {CurPage});
}

bool TLumora::ContainsRes(std::string_view res) const {
  return std::any_of(pages_.begin(), pages_.end(), [&](const TMPage* page) { return page->ContainsRes(res); });
}

TMPage* TLumora::MakeAPage() {
  ContextScope scope(folder_);
  auto* page = new TMPage(background_, this);
  pages_.push_back(page);
  page->AddRecord();
  return page;
}

void TLumora::RemoveAPage(TMPage* page) {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  page->setParentItem(nullptr);
  if (background_->scene() != nullptr && page->scene() == background_->scene()) background_->scene()->removeItem(page);
}

void TLumora::InsertAPage(int index, TMPage* page) {
  if (page == nullptr || index < 0 || index >= PageCount()) return;
  page->setParentItem(background_);
  pages_.insert(pages_.begin() + index, page);
}

TMPage* TLumora::GetPage(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int TLumora::GetPageIndex(const TMPage* page) const {
  const auto it = std::find(pages_.begin(), pages_.end(), page);
  return page == nullptr || it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

TMPage* TLumora::ActivePage(int index) {
  if (index > PageCount() - 1) return nullptr;
  ContextScope scope(folder_);
  const bool design = EditorContext::Instance().IsDesignMode;
  for (int i = 0; i < PageCount(); ++i) {
    TMPage* page = pages_[static_cast<std::size_t>(i)];
    page->EndEditAllObjects();
    if (i == index) {
      CurPage = page;
      page->FollowHost();
      page->setVisible(true);
      page->setZValue(1);
      if (!design) page->InitAnimation();
    } else {
      page->setVisible(false);
      page->setZValue(0);
    }
  }
  return index < 0 ? nullptr : pages_[static_cast<std::size_t>(index)];
}

void TLumora::UpMovePageIndex() {
  const int index = GetPageIndex(CurPage);
  if (index <= 0) return;
  std::swap(pages_[static_cast<std::size_t>(index)], pages_[static_cast<std::size_t>(index - 1)]);
}

void TLumora::DownMovePageIndex() {
  const int index = GetPageIndex(CurPage);
  if (index < 0 || index >= PageCount() - 1) return;
  std::swap(pages_[static_cast<std::size_t>(index)], pages_[static_cast<std::size_t>(index + 1)]);
}

void TLumora::ClearAll() {
  for (TMPage* page : pages_) delete page;
  pages_.clear();
  CurPage = nullptr;
}

bool TLumora::NextPage() {
  const int index = GetPageIndex(CurPage);
  if (index < 0 || index >= PageCount() - 1) return false;
  CurPage->SetAnimationIndex(0);
  ActivePage(index + 1);
  return true;
}

bool TLumora::PreviousPage() {
  const int index = GetPageIndex(CurPage);
  if (index <= 0) return false;
  CurPage->SetAnimationIndex(0);
  ActivePage(index - 1);
  return true;
}

bool TLumora::NextAnimation() {
  if (CurPage == nullptr) return false;
  if (!CurPage->RunNextAnimation()) NextPage();
  return false;
}

TMImageObject* TLumora::AddImage() { return CurPage ? CurPage->AddImage() : nullptr; }
TMTextObject* TLumora::AddText() { return CurPage ? CurPage->AddText() : nullptr; }
TMPathObject* TLumora::AddPath() { return CurPage ? CurPage->AddPath() : nullptr; }

TMBoardObject* TLumora::AddBoard() {
  ContextScope scope(folder_);
  return CurPage ? CurPage->AddBoard() : nullptr;
}

bool TLumora::Undo() {
  if (CurPage == nullptr) return false;
  ContextScope scope(folder_);
  CurPage->EndEditAllObjects();
  return CurPage->Undo();
}

bool TLumora::Redo() {
  if (CurPage == nullptr) return false;
  ContextScope scope(folder_);
  CurPage->EndEditAllObjects();
  return CurPage->Redo();
}

void TLumora::EndEditAllObjects() {
  ContextScope scope(folder_);
  for (TMPage* page : pages_) page->EndEditAllObjects();
  CallHook(EditorContext::Instance().Hooks.OnHidePageEditor);
}

void TLumora::SetDesign() { EditorContext::Instance().IsDesignMode = true; }

void TLumora::SetView() { EditorContext::Instance().IsDesignMode = false; }

double TLumora::ShownScale() const {
  const double factor = Width == 0 ? 0 : background_->rect().width() / Width;
  return factor > 0 && std::isfinite(factor) ? factor : 1.0;
}

void TLumora::Resize() {
  // Every object is placed from its design geometry, so a scale of 1 restores it rather than
  // keeping whatever scale was shown before.
  for (TMPage* page : pages_) page->ApplyShownScale();
}

}  // namespace qz::editor
