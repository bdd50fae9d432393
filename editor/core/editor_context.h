#pragma once
#include <QPointF>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QObject;
class QTextEdit;

namespace qz::editor {

class TMObject;
class TMTextObject;
class TMImageObject;
class TMPathObject;

// The sixteen ways page objects and pages reach the windows that show them. A caller skips a
// hook that is unset; the main window and the viewer assign them once.
struct EditorHooks {
  std::function<void(TMTextObject*)> OnShowFontEditor;
  std::function<void()> OnHideFontEditor;
  std::function<void(QObject* board, TMObject* data)> OnShowBoardEditor;
  std::function<void()> OnHideBoardEditor;
  std::function<void()> OnShowPageEditor;
  std::function<void()> OnHidePageEditor;
  std::function<void()> OnAnimationProcess;
  std::function<void(TMObject*)> OnSelectObject;
  std::function<void(QObject* page)> OnPageRightClick;
  std::function<void(TMImageObject*)> OnShowImageEditor;
  std::function<void(TMPathObject*)> OnShowPathEditor;
  std::function<int()> OnGetId;
  std::function<void()> OnHideImageEditor;
  std::function<void()> OnHidePathEditor;
  std::function<void(TMObject*)> OnShowBoardObject;
  std::function<void(TMObject*)> OnObjectRightClick;
};

// Calls a hook when it is set.
template <typename Hook, typename... Args>
void CallHook(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

// The process-wide state of the editor and the viewer: one working folder, one mode flag, the
// naming counters and the hooks. GUI thread only.
class EditorContext {
 public:
  // The one context of the process.
  [[nodiscard]] static EditorContext& Instance();

  // The working folder of the open document, ending with "/"; empty means the current folder.
  std::string BufferPath;
  // The main window's HTML editor, lent to a text object while it is edited; may be null.
  QTextEdit* HtmlEditor = nullptr;
  // Where the last design-mode mouse-down hit a page, in page coordinates.
  QPointF LastMouseDownPoint{0, 0};
  // Editing (true) or presenting (false).
  bool IsDesignMode = true;
  // Appended to the component names of new page objects; only grows.
  int ObjectNameCounter = 0;
  std::string HomeworkDatPath = "hwsy/homework.dat";
  std::string ClassifyDatPath = "hwsy/classify.dat";
  EditorHooks Hooks;

  // A new file name (no folder) ending in ext (with its dot) that no file in BufferPath has.
  // The file is created empty there with O_EXCL, so two callers never get the same name;
  // PlatformError when the folder cannot be written.
  [[nodiscard]] std::string NewBufferFileName(std::string_view ext);

  // The class name without its first character plus the counter ("MBoardObject0"); counts up.
  [[nodiscard]] std::string NewComponentName(std::string_view className);

  // Full path of a file of the working folder.
  [[nodiscard]] std::string BufferFile(std::string_view fileName) const;
};

// Sets the process-wide working folder, and the mode when one is given, for the length of a
// scope, then puts back what was there: a document's calls and its pages' late builds resolve
// files in the document's own folder whichever document the process uses meanwhile.
class ContextScope {
 public:
  explicit ContextScope(const std::string& folder, std::optional<bool> designMode = std::nullopt)
      : folder_(EditorContext::Instance().BufferPath) {
    EditorContext::Instance().BufferPath = folder;
    if (designMode) {
      designMode_ = EditorContext::Instance().IsDesignMode;
      EditorContext::Instance().IsDesignMode = *designMode;
    }
  }
  ~ContextScope() {
    EditorContext::Instance().BufferPath = folder_;
    if (designMode_) EditorContext::Instance().IsDesignMode = *designMode_;
  }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  std::string folder_;
  std::optional<bool> designMode_;
};

}  // namespace qz::editor
