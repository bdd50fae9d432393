#pragma once
// An upload's multipart body as it arrives: the text fields are kept (each a few kilobytes at
// most), the note's file part goes straight into a staged file beside the note files, and the
// number of parts is bounded, so an upload costs the same memory whatever its size.
#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qz::notes {

struct UploadLimits {
  std::size_t parts = 32;
  std::size_t field_bytes = 4096;
  std::uint64_t file_bytes = 64ull * 1024 * 1024;
};

class UploadBody {
 public:
  // `file_field` names the part whose bytes are staged in `folder`.
  UploadBody(std::filesystem::path folder, std::string file_field, UploadLimits limits);
  // Removes the staged file, unless it was moved away.
  ~UploadBody();
  UploadBody(const UploadBody&) = delete;
  UploadBody& operator=(const UploadBody&) = delete;

  // The content reader's callbacks: a part begins, a part's bytes. False stops reading (a limit
  // was passed or the file could not be written); Failure() then says why.
  bool Begin(const httplib::MultipartFormData& part);
  bool Append(const char* data, std::size_t size);

  [[nodiscard]] const std::string& Failure() const { return failure_; }
  // The first text field of that name.
  [[nodiscard]] std::optional<std::string> Field(const std::string& name) const;
  [[nodiscard]] bool HasFile() const { return !staged_.empty(); }
  // The part names as received, the file part's file name in brackets, for the log.
  [[nodiscard]] std::string PartNames() const;
  // Flushes the staged file to disk and closes it; false when that failed.
  [[nodiscard]] bool FinishFile();
  // Where the file part's bytes were staged, to be renamed into place once checked.
  [[nodiscard]] const std::filesystem::path& StagedFile() const { return staged_; }

 private:
  bool Fail(std::string why);

  std::filesystem::path folder_;
  std::string file_field_;
  UploadLimits limits_;
  struct Part {
    std::string name;
    std::string filename;
    std::string text;
  };
  std::vector<Part> parts_;
  bool in_file_ = false;
  int file_ = -1;
  std::filesystem::path staged_;
  std::uint64_t file_bytes_ = 0;
  std::string failure_;
};

}  // namespace qz::notes
