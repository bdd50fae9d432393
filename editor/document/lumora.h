#pragma once
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/archive/safe_extractor.h"
#include "editor/core/json_values.h"
#include "editor/objects/handout_budget.h"
#include "platform/file_io.h"

class QGraphicsRectItem;

namespace qz::editor {

class TMPage;
class TMBoardObject;
class TMTextObject;
class TMImageObject;
class TMPathObject;

// The messages a document raises (as EditorError) for its window to show.
inline constexpr const char* kNotAHandout = "这不是一个讲义文件！";
inline constexpr const char* kSaveFailed = "保存失败，请重新选择文件夹！";
inline constexpr const char* kFileMissing = "文件不存在！";
inline constexpr const char* kSaving = "正在保存数据...";
inline constexpr const char* kProcessing = "正在处理数据...";

// One handout: its pages in order, a title, a description and the design size of its page area.
// Every file a page object uses lives in the document's own working folder; a handout file
// (".pts") is a ZIP archive of that folder with "main.json" describing the pages.
//
// Use:
//   TLumora doc(pageArea);                  // pageArea: the scene item the pages fill
//   doc.ClearBuffer("/path/to/folder/");    // the document's own, emptied working folder
//   doc.UseWorkingFolder();                 // editor only: objects edited outside the
//                                           // document's calls write into this folder
//   if (doc.LoadFromFile("lesson.pts")) doc.ActivePage(0);
//   doc.SaveToFile("lesson.pts");
// LoadFromFile and SaveToFile raise EditorError with the message to show. GUI thread only.
class TLumora : public QObject {
  Q_OBJECT

 public:
  // The pages are children of the page area; destroy the document before the page area.
  explicit TLumora(QGraphicsRectItem* background);
  ~TLumora() override;

  QString Title;
  QString Detail;
  // The design size: the page area's size the document was made on, kept through every save;
  // the base of Resize. 0 until a window or a handout sets it (the page area's size then serves).
  float Width = 0;
  float Height = 0;
  TMPage* CurPage = nullptr;

  // Shows the waiting overlay with a text ("加载中" + n + "%" while opening, told when n changes);
  // hides it; shows a short hint; tells the user that objects were left empty because the
  // handout passed a limit (each message once per open), or that boards draw no stones (once
  // while the program runs). Each is skipped when unset.
  std::function<void(const QString&)> ShowLoading;
  std::function<void()> HideLoading;
  std::function<void(const QString&)> ShowHint;
  std::function<void(const QString&)> TellLimit;
  // Adds the working-folder files something outside the document still names (the clipboard,
  // cut objects); a save keeps them in the folder.
  std::function<void(std::vector<std::string>&)> HeldFiles;
  // The most a handout may unpack to; a larger one is refused.
  archive::ExtractLimits ArchiveLimits;
  // The most a handout may hold (see HandoutLimits); the budget its objects count against.
  [[nodiscard]] HandoutLimits& Limits() { return budget_->limits; }
  [[nodiscard]] const std::shared_ptr<HandoutBudget>& Budget() const { return budget_; }
  // Tells TellLimit a limit's message unless it was told since the last open.
  void ReportLimit(const std::string& message);
  // Notes which working-folder files a file of it reads (a text's pictures and style sheets):
  // a save keeps them while it keeps that file, also when only an undo snapshot or HeldFiles
  // still names it.
  void NoteFilesRead(const std::string& file, const std::vector<std::string>& read);
  // Tells TellLimit that boards cannot draw their stones because the stone pictures
  // ("qiziPics.dat" in the picture folder) are missing or unreadable, once while the program runs.
  void ReportMissingStonePictures();

  // Makes the document's working folder (ending with "/"; one is added when missing) empty:
  // deletes it with everything in it when it exists, then creates it; stale folders a killed
  // open left beside it go too. PlatformError when it
  // cannot be made.
  void ClearBuffer(const std::string& path);
  [[nodiscard]] const std::string& WorkingFolder() const { return folder_; }
  // Makes this document's folder the one page objects use outside the document's own calls.
  void UseWorkingFolder() const;

  // Opens a handout file: false when no file is there. The archive is read, checked and unpacked
  // into a fresh folder and its "main.json" read before anything of the open document changes, so
  // a failure (EditorError kNotAHandout, or the message of the limit a "main.json" passes)
  // leaves the document and its unsaved changes as they were. Each page is built when it is
  // first shown or asked for (TMPage::LoadLater), the page the caller makes current first.
  bool LoadFromFile(const std::string& path);
  // Saves the whole document (or only the current page) as a handout file. The file is written
  // beside the target under another name and renamed over it, so the old file survives a failed
  // or killed save. Files of the working folder that no page uses are left out of the archive;
  // they are deleted unless an undo snapshot or HeldFiles still names them. EditorError
  // kSaveFailed when the folder or the file cannot be written.
  void SaveToFile(const std::string& path);
  void SaveThisPageToFile(const std::string& path);
  // Writes only "main.json" into an existing folder (EditorError kSaveFailed when it cannot).
  void SaveToFolder(const std::string& path);
  // Reads the pages of a folder's "main.json" and appends them; EditorError kFileMissing without
  // it, kNotAHandout when it holds no JSON object, a limit's message when it passes one. Nothing
  // when the folder does not exist.
  void LoadFromFolder(const std::string& path);

  // The document as JSON; only the current page; pages read from JSON are appended (EditorError
  // with a limit's message, nothing appended, when it holds more pages or objects than allowed).
  void SaveToJson(Json& object) const;
  void SaveCurrentPageToJson(Json& object) const;
  void LoadFromJson(const Json& object);

  // Whether some page uses the working-folder file.
  [[nodiscard]] bool ContainsRes(std::string_view res) const;

  // A new page with its first undo snapshot, appended; not made current.
  TMPage* MakeAPage();
  void RemoveAPage(TMPage* page);
  // Inserts a page (taken from RemoveAPage) at 0 <= index < count; else nothing.
  void InsertAPage(int index, TMPage* page);
  [[nodiscard]] TMPage* GetPage(int index) const;
  [[nodiscard]] int GetPageIndex(const TMPage* page) const;
  [[nodiscard]] int PageCount() const { return static_cast<int>(pages_.size()); }
  // Makes page index current and shows only it (in view mode with its fly-ins hidden); null and
  // nothing changed past the last page; a negative index hides every page.
  TMPage* ActivePage(int index);
  void UpMovePageIndex();
  void DownMovePageIndex();
  // Deletes every page.
  void ClearAll();
  bool NextPage();
  bool PreviousPage();
  // The current page's next fly-in, or the next page when none is left; always false.
  bool NextAnimation();

  TMImageObject* AddImage();
  TMTextObject* AddText();
  TMBoardObject* AddBoard();
  TMPathObject* AddPath();
  bool Undo();
  bool Redo();
  void EndEditAllObjects();
  void SetDesign();
  void SetView();
  // The scale from design units to the page area: page-area width / Width, one factor for both
  // directions; 1 while either is 0.
  [[nodiscard]] double ShownScale() const;
  // Shows every object's design geometry at ShownScale.
  void Resize();

 private:
  // The document read from a "main.json": its fields and its pages, built but not yet adopted.
  struct Loaded;
  void BuildPages(const Json& object, Loaded& loaded);
  void Adopt(Loaded& loaded);
  void Save(const std::string& path, const Json& document);
  // The document keys with the given pages.
  void WriteDocument(Json& object, const std::vector<TMPage*>& pages) const;
  void WriteMainJson(const std::string& folder, const Json& document, Durability durability) const;
  // Which files of the working folder go into the archive; deletes the ones nothing names.
  [[nodiscard]] std::vector<std::string> ArchiveEntries();
  [[nodiscard]] std::set<std::string> StillNamedFiles() const;

  QGraphicsRectItem* background_;
  std::vector<TMPage*> pages_;  // children of background_
  std::string folder_;
  std::shared_ptr<HandoutBudget> budget_ = std::make_shared<HandoutBudget>();
  std::set<std::string> toldLimits_;
  std::map<std::string, std::vector<std::string>> filesRead_;  // by the working-folder file reading them
};

}  // namespace qz::editor
