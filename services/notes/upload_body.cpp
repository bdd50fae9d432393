/*
 * Sorts a multipart upload part by part as the reader delivers it. Begin decides where a part's
 * bytes belong, and Append sends each chunk to the newest part's text or to the staged file's
 * descriptor. A refusal leaves its reason through Fail. After the last chunk FinishFile must run
 * before the staged file is renamed, and the destructor clears up whatever is left.
 */
#include "services/notes/upload_body.h"

#include <unistd.h>

#include <cerrno>

#include "services/notes/note_files.h"

namespace qz::notes {

UploadBody::UploadBody(std::filesystem::path folder, std::string file_field, UploadLimits limits)
    : folder_(std::move(folder)), file_field_(std::move(file_field)), limits_(limits) {}

UploadBody::~UploadBody() {
  if (file_ >= 0) ::close(file_);
  // Once renamed into place the staged name is gone and this removes nothing.
  std::error_code ignored;
  if (!staged_.empty()) std::filesystem::remove(staged_, ignored);
}

bool UploadBody::Fail(std::string why) {
  failure_ = std::move(why);
  return false;
}

bool UploadBody::Begin(const httplib::MultipartFormData& part) {
  if (parts_.size() >= limits_.parts) return Fail("more than " + std::to_string(limits_.parts) + " parts");
  if (part.name.size() > limits_.field_bytes || part.filename.size() > limits_.field_bytes) {
    return Fail("a part name longer than " + std::to_string(limits_.field_bytes) + " bytes");
  }
  in_file_ = part.name == file_field_;
  if (in_file_) {
    // staged_ doubles as the mark that a file part was seen, so a second one is refused before it
    // could replace the open descriptor and the path to remove.
    if (HasFile()) return Fail("a second " + file_field_ + " part");
    try {
      const auto staged = CreateStaged(folder_);
      staged_ = staged.path;
      file_ = staged.fd;
    } catch (const std::system_error& error) {
      return Fail(error.what());
    }
  }
  // The file part is listed too, with its text left empty, so it counts towards the part limit and
  // appears in PartNames.
  parts_.push_back({part.name, part.filename, {}});
  return true;
}

bool UploadBody::Append(const char* data, std::size_t size) {
  if (parts_.empty()) return Fail("bytes before the first part");
  if (!in_file_) {
    std::string& text = parts_.back().text;
    if (text.size() + size > limits_.field_bytes) {
      return Fail("the field " + parts_.back().name + " is longer than " + std::to_string(limits_.field_bytes) + " bytes");
    }
    text.append(data, size);
    return true;
  }
  // The total spans all chunks and is checked before writing, so the chunk that crosses the limit
  // never reaches the disk.
  file_bytes_ += size;
  if (file_bytes_ > limits_.file_bytes) {
    return Fail("the file is larger than " + std::to_string(limits_.file_bytes) + " bytes");
  }
  // write may take fewer bytes than asked or be interrupted by a signal; the loop carries on from
  // the first unwritten byte.
  while (size > 0) {
    const ssize_t written = ::write(file_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return Fail("cannot write the staged file");
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::optional<std::string> UploadBody::Field(const std::string& name) const {
  for (const Part& part : parts_) {
    if (part.name == name && part.name != file_field_) return part.text;
  }
  return std::nullopt;
}

std::string UploadBody::PartNames() const {
  std::string names;
  for (const Part& part : parts_) {
    names += (names.empty() ? "" : ",") + part.name;
    if (!part.filename.empty()) names += "[" + part.filename + "]";
  }
  return names;
}

bool UploadBody::FinishFile() {
  if (file_ < 0) return false;
  const bool synced = ::fsync(file_) == 0;
  const bool closed = ::close(file_) == 0;
  // The descriptor is given up even when fsync or close failed, so the destructor does not close
  // it again; a second call returns false.
  file_ = -1;
  return synced && closed;
}

}  // namespace qz::notes
